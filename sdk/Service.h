#pragma once

namespace sdk {

// Something behind one of the SDK interfaces that needs the frame: a countdown on screen, a
// callback thread to pump, a readiness to announce. SdkModule calls these on the main thread.
class Service {
public:
    virtual ~Service() = default;
    // After the engine advanced its clocks, before input and the main-thread queue.
    virtual void onFrameBegin() {}
    // After the game's Update and routines, with this frame's input read.
    virtual void onAfterUpdate() {}
    // After everything else of the frame: work handed over here reaches game code next frame.
    virtual void onFrameEnd() {}
    // Before the engine goes away: stop threads, close files.
    virtual void onShutdown() {}
};

}  // namespace sdk
