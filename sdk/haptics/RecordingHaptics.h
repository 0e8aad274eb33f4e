#pragma once
#include <string>
#include <vector>

#include "sdk/haptics/Haptics.h"

namespace sdk::haptics {

// Haptics for tests: keeps what reached the device, one line a call ("impact light",
// "continuous 0.05 0.1 5", "stop").
class RecordingHaptics : public Haptics {
public:
    std::vector<std::string> calls;

protected:
    void playImpact(ImpactStyle style) override;
    void playContinuous(float intensity, float sharpness, float durationSeconds) override;
    void stopContinuous() override;
};

}  // namespace sdk::haptics
