#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing at all: the fastest back end, for tests that look at layout, input and logic.
// It still has a screen size, so cameras and canvases lay out as they would on a device.
std::unique_ptr<RenderBackend> makeNullRenderBackend(int width, int height);

}  // namespace engine
