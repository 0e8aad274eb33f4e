#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

// SDL's software renderer drawing into an image in memory: headless runs draw exactly what
// the window would, and can save it as a screenshot. Needs no display.
std::unique_ptr<RenderBackend> makeOffscreenRenderBackend(int width, int height);

}  // namespace engine
