/*
 * Runs coroutine routines on a test engine and checks when they resume, how they interleave with
 * LateUpdate, and what ends them. The fixture makes a Host on demand; a test starts a routine on
 * it, advances time with step or frames, then reads the Host's log or locals that the routine
 * wrote through references. Later tests turn to lifetime: what a routine still holds after a wait,
 * and what is freed when its owner is deactivated, destroyed or told to stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Routines push into the same log as LateUpdate, so a single vector comparison checks their
// relative order within a frame.
struct Host : Component {
    std::vector<std::string> log;
    void LateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Created on first use and then shared, so routines started through it in one test have the
    // same owner. host_ is not reset when the object is destroyed, so a test must not call this
    // again once a destroy has taken effect.
    Host* host() {
        if (!host_) host_ = GameObject::Create("Host")->AddComponent<Host>();
        return host_;
    }
    testing_support::TestEngine test;
    Host* host_ = nullptr;
};

// The coroutine frame copies seconds and realtime but holds done as a reference, so the caller's
// bool must outlive the routine.
Routine waitThenMark(float seconds, bool realtime, bool& done) {
    if (realtime) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    bool scaledDone = false, realDone = false;
    host()->StartRoutine(waitThenMark(2, false, scaledDone));
    host()->StartRoutine(waitThenMark(2, true, realDone));
    // Scale 0 stops scaled time while frames keep passing: after 2.5 s the real-time wait of 2 s
    // is over and the scaled one has not advanced at all.
    Time::setTimeScale(0);
    test.frames(150, 1.0 / 60);  // 2.5 s of frames
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);

    Time::setTimeScale(1);
    // At 60 frames a second the scaled wait needs about 120 frames. 119 frames give 1.98 s and 121
    // give 2.02 s; frame 120 is not asserted because summed frame times may land on either side of
    // 2 s.
    test.frames(119);
    EXPECT_FALSE(scaledDone);
    test.frames(2);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, StepsRunInOrderAcrossFramesAndEndOfFrameComesAfterLateUpdate) {
    auto* h = host();
    // The host is a parameter, not a capture: parameters are kept in the coroutine frame, while
    // captures stay in the lambda object and are gone if that object dies before the routine ends.
    auto routine = [](Host* h) -> Routine {
        h->log.push_back("first");
        co_await NextFrame{};
        h->log.push_back("next");
        co_await WaitForEndOfFrame{};
        h->log.push_back("end");
    };
    h->StartRoutine(routine(h));
    EXPECT_EQ(h->log, (std::vector<std::string>{"first"}));  // the first step runs at once
    test.step();
    EXPECT_EQ(h->log, (std::vector<std::string>{"first", "next", "late", "end"}));
}

// The parent goes on in the same frame in which its child ends: one step yields both "inner end"
// and "outer after", ahead of that frame's "late".
TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd) {
    auto* h = host();
    auto inner = [](Host* h) -> Routine {
        h->log.push_back("inner start");
        co_await NextFrame{};
        h->log.push_back("inner end");
    };
    auto outer = [inner](Host* h) -> Routine {
        co_await inner(h);
        h->log.push_back("outer after");
    };
    h->StartRoutine(outer(h));
    test.step();
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner start", "inner end", "outer after", "late"}));
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    int counter = 0;
    bool done = false;
    auto routine = [](int& counter, bool& done) -> Routine {
        co_await WaitUntil{[&] { return counter >= 3; }};
        done = true;
    };
    host()->StartRoutine(routine(counter, done));
    // The counter reaches 1 and then 2, both short of 3, so the routine stays suspended. The third
    // increment makes the predicate true, and the next step resumes it.
    for (int i = 0; i < 2; ++i) {
        ++counter;
        test.step();
    }
    EXPECT_FALSE(done);
    ++counter;
    test.step();
    EXPECT_TRUE(done);
}

// Once a wait is over the routine no longer holds what it waited on: a finished request (and
// the asset in it) can be freed while the routine goes on.
TEST_F(RoutineTest, AFinishedWaitLetsGoOfWhatItWaitedOn) {
    struct Operation {
        bool done = false;
        bool isDone() const { return done; }
    };
    auto op = std::make_shared<Operation>();
    // Starts at a value use_count cannot return, so a routine that never gets past the wait fails
    // the check.
    long holdersAfter = -1;
    // Watched through a weak_ptr because a shared_ptr parameter would live in the frame and be
    // counted itself, giving 2 instead of 1.
    auto routine = [](std::weak_ptr<Operation> watched, long& holdersAfter) -> Routine {
        co_await watched.lock();
        holdersAfter = watched.use_count();
        co_await NextFrame{};
    };
    host()->StartRoutine(routine(op, holdersAfter));
    // This step runs with the operation unfinished, so the routine really is suspended on it
    // before done is set.
    test.step();
    op->done = true;
    test.step();
    EXPECT_EQ(holdersAfter, 1) << "only the test holds it";
}

TEST_F(RoutineTest, AConditionThatDestroysItsOwnerEndsTheRoutineQuietly) {
    struct Case {
        const char* name;
        bool wholeObject;
        bool holds;  // what the condition answers after the destroy
    };
    const Case cases[] = {
        {"destroys its component, answers no", false, false},
        {"destroys its component, answers yes", false, true},
        {"destroys its object, answers yes", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Host* owner = GameObject::Create("Owner")->AddComponent<Host>();
        bool resumed = false;
        auto routine = [](Host* owner, const Case& k, bool& resumed) -> Routine {
            // The condition owns what it captured, inside the routine's own frame: freed with
            // the frame while it runs, it would read freed memory. (Built before the co_await:
            // g++ 12 destroys a capturing lambda written inside the co_await twice when the
            // frame goes while suspended there.)
            auto pieces = std::make_shared<std::vector<std::string>>(3, "captured");
            WaitUntil condition{[owner, pieces, &k] {
                if (k.wholeObject) GameObject::DestroyImmediate(owner->gameObject());
                else GameObject::DestroyImmediate(owner);
                return k.holds && pieces->size() == 3;
            }};
            // Drops the routine's own reference, leaving the condition as sole owner of the
            // strings. Reading pieces->size() after the destroy therefore depends on the condition
            // itself still being alive.
            pieces.reset();
            co_await std::move(condition);
            resumed = true;
        };
        owner->StartRoutine(routine(owner, k, resumed));
        test.frames(3);
        EXPECT_FALSE(resumed);
        // Counts the routines of the whole world, so a leftover from an earlier case would show up
        // here too. No case may resume, even when its condition answered yes.
        EXPECT_EQ(test.engine().world().routines().runningCount(), 0u);
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto forever = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    auto handle = host()->StartRoutine(forever(ticks));
    test.frames(3);
    // One tick from StartRoutine plus one for each of the three frames makes 4.
    EXPECT_EQ(ticks, 4);
    host()->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.isRunning());
    test.frames(3);
    EXPECT_EQ(ticks, 4);

    // Reactivating does not revive the stopped routine, so a new one is started; its first step
    // brings ticks to 5. Destroy takes effect later than the call, which leaves room for the sixth
    // tick.
    host()->gameObject()->SetActive(true);
    handle = host()->StartRoutine(forever(ticks));
    GameObject::Destroy(host()->gameObject());
    test.frames(3);
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(ticks, 6);  // started, one more step in the frame of the destroy, then nothing
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    testing_support::LogCapture log;
    host()->gameObject()->SetActive(false);
    bool done = false;
    auto handle = host()->StartRoutine(waitThenMark(0, false, done));
    // A refused start gives a handle that is not valid at all, which is a different check from a
    // routine that started and has since stopped.
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(log.contains("could not be started"));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndedWithoutTakingDownTheFrame) {
    testing_support::LogCapture log;
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto handle = host()->StartRoutine(bad());
    test.step();
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(log.contains("boom", LogLevel::Error));
    // The exception is thrown before LateUpdate in the same step, so "late" in the log shows that
    // the rest of the frame still ran.
    EXPECT_EQ(host()->log, (std::vector<std::string>{"late"}));
}

TEST_F(RoutineTest, AwaitingAHandleResumesAfterThatRoutineEnds) {
    bool first = false, second = false;
    auto handle = host()->StartRoutine(waitThenMark(1, false, first));
    auto follower = [](RoutineHandle h, bool& first, bool& second) -> Routine {
        co_await h;
        // Copies first instead of storing true, so second ends up true only if the awaited routine
        // had set its flag before this one resumed. The 70 frames cover about 1.17 s, enough for
        // the 1 s wait.
        second = first;
    };
    host()->StartRoutine(follower(handle, first, second));
    test.frames(70);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

}  // namespace

namespace {

// The token is a parameter, so it lives in this coroutine's frame and is released only when that
// frame is destroyed. That makes its use count a probe for leaked frames.
Routine holdToken(std::shared_ptr<int> token) {
    co_await NextFrame{};
    (void)token;
}

}  // namespace

TEST_F(RoutineTest, RoutineStoppedInTheStepThatAwaitsAChildFreesTheChildToo) {
    auto token = std::make_shared<int>(0);
    auto stopThenAwait = [](Host* self, std::shared_ptr<int> token) -> Routine {
        // Stops the very routine that is executing, which then still goes on to its co_await. The
        // child is created after the stop, so stopping the routines known at that moment is not
        // enough to free it.
        self->StopAllRoutines();
        co_await holdToken(std::move(token));
    };
    auto handle = host()->StartRoutine(stopThenAwait(host(), token));
    EXPECT_FALSE(handle.isRunning());
    test.frames(2);
    EXPECT_EQ(token.use_count(), 1);  // no frame of either routine still holds it
}
