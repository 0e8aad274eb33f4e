#pragma once
#include "engine/core/EngineModule.h"

namespace engine {

class ModuleHost;

// Moves the tweens once a frame, after Update and the routines and before LateUpdate, on the
// frame's game and real deltas. The first tween made puts one into the running engine; the app
// may also install it up front.
class TweenModule final : public EngineModule {
public:
    static void install(ModuleHost& engine);
    // Installs into the current engine if it has none. Inside the engine's walk over its modules
    // a module cannot be added at once, so there it is added through the main-thread queue.
    static void ensureInstalled();

    void onAfterUpdate() override;
    void onShutdown() override;
};

}  // namespace engine
