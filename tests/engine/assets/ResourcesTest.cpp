#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SlowFiles.h"
#include "TestEngine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using testing_support::SlowHolder;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
    testing_support::SlowFiles slow;
};

// A prefab asked for in the background: its file and the files it names are read on the loading
// thread; the frames go on meanwhile; the objects are made on the main thread.
TEST_F(ResourcesTest, BackgroundRequestReadsThePrefabAndWhatItNamesOffTheMainThread) {
    testing_support::LoadsInTheBackground background;
    test.writeContent("notes/tap.slow", "tap");
    test.writeContent("notes/hold.slow", "hold");
    test.writeContent("notes/Box.prefab", R"({"name": "Box", "components": [{"type": "SlowHolder", "one": "notes/tap"}],
                                            "children": [{"name": "Tail", "prefab": "notes/Tail"}]})");
    test.writeContent("notes/Tail.prefab", R"({"name": "Tail", "components": [{"type": "SlowHolder", "one": "notes/hold"}]})");

    auto request = Resources::LoadAsync<Prefab>("notes/Box");
    test.frames(3);
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(request->progress(), 0.9f);
    slow.allow(2);
    ASSERT_TRUE(testing_support::stepUntil(test, [&] { return request->isDone(); }));
    ASSERT_TRUE(request->asset());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);

    GameObject* box = request->asset()->root();
    ASSERT_NE(box, nullptr);
    auto* own = box->GetComponent<SlowHolder>();
    ASSERT_TRUE(own && own->one);
    EXPECT_EQ(own->one->text, "tap");
    EXPECT_TRUE(own->one->madeOnMainThread);
    GameObject* tail = box->Find("Tail");
    ASSERT_NE(tail, nullptr);
    auto* nested = tail->GetComponent<SlowHolder>();
    ASSERT_TRUE(nested && nested->one);
    EXPECT_EQ(nested->one->text, "hold");
    EXPECT_EQ(slow.reads().size(), 2u);
    EXPECT_EQ(slow.readsOnMainThread(), 0);
}

// What Load refuses or cannot find, a background request reports with the same lines in the
// next frame, and is done without an asset.
TEST_F(ResourcesTest, BackgroundRequestThatFailsIsDoneNextFrameWithTheLinesOfLoad) {
    test.writeContent("maps/broken.prefab", "[1, 2");
    const char* paths[] = {"maps/nothing", "../outside", "maps/broken"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        std::vector<std::string> lines[2];
        for (int background = 0; background < 2; ++background) {
            Resources::UnloadAll();
            testing_support::LogCapture log;
            std::shared_ptr<Prefab> asset;
            if (background) {
                auto request = Resources::LoadAsync<Prefab>(path);
                EXPECT_FALSE(request->isDone());
                test.step();
                EXPECT_TRUE(request->isDone());
                asset = request->asset();
            } else {
                asset = Resources::Load<Prefab>(path);
            }
            EXPECT_FALSE(asset);
            lines[background] = log.lines();
        }
        EXPECT_FALSE(lines[0].empty());
        EXPECT_EQ(lines[1], lines[0]);
    }
}

// Requests complete in the order they were made, even when a later one is read first.
TEST_F(ResourcesTest, BackgroundRequestsCompleteInTheOrderAsked) {
    testing_support::LoadsInTheBackground background;
    test.writeContent("maps/first.slow", "1");
    test.writeContent("maps/second.txt", "2");
    std::vector<std::string> order;
    auto first = Resources::LoadAsync<testing_support::SlowAsset>("maps/first");
    auto second = Resources::LoadAsync<TextAsset>("maps/second");
    test.frames(3);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone()) << "a request waits behind the one asked before it";
    slow.allow(1);
    ASSERT_TRUE(testing_support::stepUntil(test, [&] { return first->isDone(); }));
    EXPECT_TRUE(second->isDone() || (test.step(), second->isDone()));
    ASSERT_TRUE(first->asset() && second->asset());
    EXPECT_EQ(first->asset()->text, "1");
    EXPECT_EQ(second->asset()->text, "2");
}

}  // namespace
