#pragma once
#include <atomic>

#include "sdk/Service.h"

namespace sdk::haptics {

enum class ImpactStyle { Light, Medium, Heavy };

const char* toString(ImpactStyle style);

// The haptics library as the game calls it: one-shot impacts, a continuous vibration with an
// intensity and a sharpness (both 0..1) for a time, its stop, and the global switch that the
// vibration setting drives. While the switch is off nothing reaches the device, and turning
// it off stops a vibration under way. Main thread.
class Haptics : public Service {
public:
    void impact(ImpactStyle style);
    void continuous(float intensity, float sharpness, float durationSeconds);
    void stop();

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_.load(); }

protected:
    Haptics() = default;
    // What reaches the device, with values already checked and clamped.
    virtual void playImpact(ImpactStyle style) = 0;
    virtual void playContinuous(float intensity, float sharpness, float durationSeconds) = 0;
    virtual void stopContinuous() = 0;

private:
    std::atomic<bool> enabled_{true};
};

}  // namespace sdk::haptics
