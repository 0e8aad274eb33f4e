/*
 * Checks that RoutineRunner gives each started routine an object of its own, which survives scene
 * changes and disappears once the routine is over. The tests count the live RoutineRunnerInstance
 * components while frames advance, covering a normal end, a routine that never waits, an exception
 * and an explicit stop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LogCapture.h"
#include "ScopedScene.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/RoutineRunner.h"
#include "game/core/RoutineRunnerInstance.h"

using namespace engine;
using game::RoutineRunner;
using game::RoutineRunnerInstance;

namespace {

class RoutineRunnerTest : public ::testing::Test {
protected:
    testing_support::ScopedScene elsewhere{"Elsewhere", [](Scene&) {}};
    size_t runners() { return GameObject::FindObjectsOfType<RoutineRunnerInstance>().size(); }

    testing_support::LogCapture log;
    testing_support::TestEngine test;
};

// The coroutine keeps a reference to done, so the caller's variable must live until the routine
// has ended.
Routine waitSeconds(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

TEST_F(RoutineRunnerTest, EachRoutineHasItsOwnObjectThatOutlivesASceneChangeAndGoesWhenItEnds) {
    bool shortDone = false, longDone = false;
    RoutineRunner::StartRoutine(waitSeconds(0.5f, shortDone));
    RoutineHandle longOne = RoutineRunner::StartRoutine(waitSeconds(1.5f, longDone));
    EXPECT_EQ(runners(), 2u);

    SceneManager::LoadScene("Elsewhere");
    test.frames(3, 0.1);
    EXPECT_EQ(runners(), 2u);

    // Eight frames of 0.1 s lie past the 0.5 s wait but short of 1.5 s. Ten more make 1.8 s and
    // end the long one too.
    test.frames(5, 0.1);  // 0.8 s: the short one is over, its object gone
    EXPECT_TRUE(shortDone);
    EXPECT_FALSE(longDone);
    EXPECT_EQ(runners(), 1u);
    EXPECT_TRUE(longOne.isRunning());

    test.frames(10, 0.1);
    EXPECT_TRUE(longDone);
    EXPECT_FALSE(longOne.isRunning());
    EXPECT_EQ(runners(), 0u);
}

TEST_F(RoutineRunnerTest, ARoutineThatNeverWaitsLeavesItsObjectUntilTheNextFrame) {
    int runs = 0;
    // The counter is a parameter rather than a capture, because a coroutine keeps its parameters
    // but not the captures of a lambda object that is gone.
    auto immediate = [](int& runs) -> Routine {
        ++runs;
        co_return;
    };
    RoutineRunner::StartRoutine(immediate(runs));
    // The body runs inside StartRoutine up to its first wait, and with no wait it is finished when
    // the call returns.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(runners(), 1u);
    test.step();
    EXPECT_EQ(runners(), 0u);
}

TEST_F(RoutineRunnerTest, TheObjectGoesHoweverTheRoutineEnds) {
    struct Case {
        const char* name;
        bool fails;
        bool stopWrapper;
    };
    for (const Case& c : {Case{"fails after a wait", true, false}, Case{"stopped through its handle", false, true}}) {
        SCOPED_TRACE(c.name);
        auto work = [](bool fails) -> Routine {
            co_await WaitForSeconds{0.2f};
            if (fails) throw std::runtime_error("download broke");
            // Far longer than the test runs, so in the second case only the stop can explain the
            // end of the routine.
            co_await WaitForSeconds{100};
        };
        RoutineHandle handle = RoutineRunner::StartRoutine(work(c.fails));
        Ref<RoutineRunnerInstance> runner = GameObject::FindObjectOfType<RoutineRunnerInstance>();
        ASSERT_TRUE(runner);
        // Only 0.1 s has passed, so both cases are still inside the 0.2 s wait when the stop
        // comes. The three frames after it reach 0.4 s, by which time the failing case has thrown.
        test.step(0.1);
        if (c.stopWrapper) runner->StopRoutine(handle);
        test.frames(3, 0.1);
        EXPECT_FALSE(runner);
        EXPECT_FALSE(handle.isRunning());
        EXPECT_EQ(runners(), 0u);
    }
    // The exception must end up in the log as an error instead of escaping from the frame loop.
    EXPECT_TRUE(log.contains("download broke", LogLevel::Error));
}

}  // namespace
