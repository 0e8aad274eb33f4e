#pragma once
#include "engine/core/EngineModule.h"

namespace sdk {

// Joins the installed services to the engine's frame: each frame begins and ends for them,
// and when the engine shuts down they stop (the first ad network's thread is joined) and are
// dropped from Services.
class SdkModule : public engine::EngineModule {
public:
    void onFrameBegin() override;
    void onAfterUpdate() override;
    void onFrameEnd() override;
    void onShutdown() override;
};

}  // namespace sdk
