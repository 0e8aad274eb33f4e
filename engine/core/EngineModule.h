#pragma once

namespace engine {

// A service the engine drives once a frame (window and drawing, audio mixer, web requests).
// Modules are called in the order they were added; each hook runs on the main thread.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // After the clocks advanced for the new frame, before input and fixed steps.
    virtual void onFrameBegin() {}
    // Read platform events into input state; return false to ask the engine to quit.
    virtual bool onPollEvents() { return true; }
    // After Update and the routines, before LateUpdate.
    virtual void onAfterUpdate() {}
    // After LateUpdate: draw the frame.
    virtual void onRender() {}
    // After the end-of-frame routines and destruction, before the next frame.
    virtual void onFrameEnd() {}
    // Once, before the world is torn down.
    virtual void onShutdown() {}
};

}  // namespace engine
