#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The interface as an engine service: lays the canvases out and hands the frame's touches to
// the controls right after input is read, and draws the canvases over the world through the
// render module (add it after the RenderModule). It also lets scripted input press controls
// by object path.
class UiModule final : public EngineModule {
public:
    UiModule();
    ~UiModule() override;
    static UiModule* current() { return current_; }

    EventSystem& eventSystem() { return events_; }

    bool onPollEvents() override;
    void onShutdown() override;

private:
    CanvasSystem canvases_;
    EventSystem events_;
    bool registered_ = false;
    static inline UiModule* current_ = nullptr;
};

}  // namespace engine
