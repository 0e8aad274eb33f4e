#include <gtest/gtest.h>

#include <limits>

#include "LogCapture.h"
#include "sdk/haptics/ControllerHaptics.h"
#include "sdk/haptics/RecordingHaptics.h"

using namespace sdk::haptics;

namespace {

using Calls = std::vector<std::string>;

TEST(HapticsTest, WhatTheGamePlaysReachesTheDeviceWithValuesKeptInRange) {
    RecordingHaptics h;
    h.impact(ImpactStyle::Light);
    h.impact(ImpactStyle::Medium);
    h.impact(ImpactStyle::Heavy);
    h.continuous(0.05f, 0.1f, 5);
    h.continuous(3.0f, -1.0f, 0.5f);
    h.continuous(0.5f, 0.5f, 0);                                         // nothing to play
    h.continuous(0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN());  // nor here
    h.stop();
    EXPECT_EQ(h.calls, (Calls{"impact light", "impact medium", "impact heavy", "continuous 0.05 0.1 5",
                              "continuous 1 0 0.5", "stop"}));
}

TEST(HapticsTest, TheGlobalSwitchSilencesEverythingAndTurningItOffStopsAVibrationUnderWay) {
    RecordingHaptics h;
    h.continuous(0.05f, 0.1f, 5);
    h.setEnabled(false);
    h.impact(ImpactStyle::Heavy);
    h.continuous(0.05f, 0.1f, 5);
    h.stop();
    h.setEnabled(false);  // already off: nothing more
    EXPECT_EQ(h.calls, (Calls{"continuous 0.05 0.1 5", "stop"}));
    h.setEnabled(true);
    h.impact(ImpactStyle::Light);
    EXPECT_EQ(h.calls.back(), "impact light");
    EXPECT_TRUE(h.isEnabled());
}

TEST(ControllerHapticsTest, WithoutAControllerEachCallIsALogLine) {
    testing_support::LogCapture log;
    ControllerHaptics h;
    h.impact(ImpactStyle::Medium);
    h.continuous(0.05f, 0.1f, 5);
    EXPECT_TRUE(log.contains("medium impact")) << "a controller was found, or nothing was logged";
    EXPECT_TRUE(log.contains("continuous vibration"));
    h.onShutdown();
}

}  // namespace
