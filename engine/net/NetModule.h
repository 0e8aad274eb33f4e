#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

// The engine module that drives the web request queue: once a frame, at the start of the
// frame, so that answers that arrived while the last frame was drawn are seen by this frame's
// Update and routines. At shutdown it cancels whatever is still in flight.
std::unique_ptr<EngineModule> createNetModule();

}  // namespace engine
