/*
 * Checks that posted work and asynchronous loads wait for a stepped frame before they take effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TestEngine.h"
#include "engine/core/MainThread.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

using namespace engine;

namespace {

TEST(MainThreadTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    testing_support::TestEngine test;
    std::atomic<bool> ranOnMain{false};
    int runs = 0;
    std::thread worker([&] {
        MainThread::post([&] {
            ranOnMain = MainThread::isMainThread();
            ++runs;
        });
    });
    // After the join the post has certainly been made, so zero runs means the work is queued
    // rather than run on the worker, and the plain int is read without a race.
    worker.join();
    EXPECT_EQ(runs, 0);
    test.step();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ranOnMain);
    test.step();
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadTest, BackgroundResourceRequestCompletesInALaterFrame) {
    testing_support::TestEngine test;
    test.writeContent("maps/songDialogue.txt", "bf: hi\ngf: hello");
    auto request = Resources::LoadAsync<TextAsset>("maps/songDialogue");
    auto missing = Resources::LoadAsync<TextAsset>("maps/nothing");
    EXPECT_FALSE(request->isDone());
    test.step();
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->text, "bf: hi\ngf: hello");
    // A load that finds nothing still finishes, so done alone does not mean there is an asset.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset());
}

}  // namespace
