/*
 * Drives delayed callbacks through simulated frames of 0.02 s and counts how often they fire. One
 * path goes through the shared DelayedAction instance, the other builds a Routine with
 * DelayExtensions and starts it on a Host component. The delay follows scaled game time, so a time
 * scale of 0 holds it still.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/DelayExtensions.h"
#include "game/core/DelayedAction.h"

using namespace engine;
using game::DelayedAction;
using game::DelayExtensions;

namespace {

struct Host : Component {};

class DelayedActionTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
};

TEST_F(DelayedActionTest, FiresOnceAfterTwoSecondsOfGameTimeAndNeverWhileTimeStands) {
    int fired = 0;
    DelayedAction::Instance()->PlayAfterTime(2, [&] { ++fired; });
    Time::setTimeScale(0);
    test.frames(300, 0.02);  // 6 s of real time with the game stopped
    EXPECT_EQ(fired, 0);

    Time::setTimeScale(1);
    test.frames(95, 0.02);  // 1.9 s
    EXPECT_EQ(fired, 0);
    // Ten more frames bring game time to 2.1 s, just past the 2 s delay.
    test.frames(10, 0.02);
    EXPECT_EQ(fired, 1);
    test.frames(200, 0.02);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedActionTest, NoActionJustWaits) {
    testing_support::LogCapture log;
    DelayedAction::Instance()->PlayAfterTime(0.5f, nullptr);
    test.frames(60, 0.02);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(DelayedActionTest, ABuiltWaitCountsNothingUntilStarted) {
    int fired = 0;
    Routine wait = DelayExtensions::WaitAndInvoke(1, [&] { ++fired; });
    test.frames(100, 0.02);  // 2 s pass before anyone starts it
    EXPECT_EQ(fired, 0);

    GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(std::move(wait));
    // 45 frames are 0.9 s since the start; the next ten reach 1.1 s and cross the 1 s wait.
    test.frames(45, 0.02);
    EXPECT_EQ(fired, 0);
    test.frames(10, 0.02);
    EXPECT_EQ(fired, 1);
}

}  // namespace
