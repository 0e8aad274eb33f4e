#pragma once
#include "sdk/haptics/Haptics.h"

struct _SDL_GameController;

namespace sdk::haptics {

// Haptics on the desktop: rumble on the first game controller that can rumble; without one,
// each call is only a line in the log.
class ControllerHaptics : public Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;

    void onShutdown() override;

protected:
    void playImpact(ImpactStyle style) override;
    void playContinuous(float intensity, float sharpness, float durationSeconds) override;
    void stopContinuous() override;

private:
    // The controller to rumble on, opened (again) when none is; none when there is none.
    _SDL_GameController* controller();
    bool rumble(float low, float high, float seconds, const char* what);
    void close();

    bool sdlReady_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace sdk::haptics
