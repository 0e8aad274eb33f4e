/*
 * Pins down what an Event does when its listeners change in the middle of a call or their owner is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

TEST(EventTest, ListenersChangedDuringACallTakeEffectFromTheNextCall) {
    Event<int> beat;
    std::vector<std::string> heard;
    int second = 0;
    beat.add([&](int bpm) {
        heard.push_back("first " + std::to_string(bpm));
        // One entry means this is the first call, so the late listener is added once: it misses
        // 120 and runs at 140.
        if (heard.size() == 1) beat.add([&](int) { heard.push_back("late"); });
        // Captured by reference, so it holds the id assigned below; the removal already counts
        // within this call, and "second" is never heard.
        beat.remove(second);
    });
    second = beat.add([&](int) { heard.push_back("second"); });
    beat.invoke(120);
    beat.invoke(140);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 120", "first 140", "late"}));
}

TEST(EventTest, ListenerBoundToADestroyedOwnerIsNeverCalled) {
    testing_support::TestEngine test;
    GameObject* owner = GameObject::Create("Receiver");
    Event<> tick;
    int calls = 0;
    tick.add([&] { ++calls; }, owner);
    tick.invoke();
    GameObject::DestroyImmediate(owner);
    tick.invoke();
    EXPECT_EQ(calls, 1);
    // The destroyed owner's listener is gone from the event, not just skipped.
    EXPECT_TRUE(tick.empty());
}

}  // namespace
