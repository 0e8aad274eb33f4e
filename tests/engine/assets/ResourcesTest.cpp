/*
 * Exercises loading through Resources, both at once and in the background, and the release of
 * assets that nothing uses. SlowFiles holds back reads of .slow files until a test allows them,
 * which lets a test look at a request while it is pending. Requests advance as the test engine
 * steps frames, so nothing is expected to be done before a step. The release test combines weak
 * pointers, a held asset and a live object to tell which owner keeps which asset loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "SlowFiles.h"
#include "TestEngine.h"
#include "engine/assets/AssetField.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using testing_support::SlowHolder;

namespace {

// Holds one asset outright and a template's object only by a weak handle.
struct Keeper : Component {
    std::shared_ptr<TextAsset> words;
    Ref<GameObject> pattern;
    static void Fields(FieldList<Keeper>& f) { f("words", &Keeper::words)("pattern", &Keeper::pattern); }
};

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
    // No slow read has been allowed yet, so the frames must run on while the request stays pending
    // with its progress short of the end.
    test.frames(3);
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(request->progress(), 0.9f);
    // One read is for tap, named by Box itself, and one for hold, named by the nested Tail. A
    // request that needed a third read would never become done.
    slow.allow(2);
    ASSERT_TRUE(testing_support::stepUntil(test, [&] { return request->isDone(); }));
    ASSERT_TRUE(request->asset());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);

    GameObject* box = request->asset()->root();
    ASSERT_NE(box, nullptr);
    auto* own = box->GetComponent<SlowHolder>();
    ASSERT_TRUE(own && own->one);
    EXPECT_EQ(own->one->text, "tap");
    // Reading happens on the loading thread, but the asset object itself has to be made on the
    // main thread.
    EXPECT_TRUE(own->one->madeOnMainThread);
    GameObject* tail = box->Find("Tail");
    ASSERT_NE(tail, nullptr);
    auto* nested = tail->GetComponent<SlowHolder>();
    ASSERT_TRUE(nested && nested->one);
    EXPECT_EQ(nested->one->text, "hold");
    EXPECT_EQ(slow.reads().size(), 2u);
    EXPECT_EQ(slow.readsOnMainThread(), 0);
}

// A prefab loaded at once has the files it names decoded side by side before its objects are
// made, each file once; a file whose asset is loaded already is not read again.
TEST_F(ResourcesTest, APrefabLoadedAtOnceDecodesWhatItNamesSideBySideEachOnce) {
    // The decoder runs on several threads at once, so the mutex guards all three members. The
    // highest value that active reaches is kept in most.
    struct Decodes {
        std::mutex mutex;
        int active = 0, most = 0;
        std::vector<std::string> reads;
    };
    // Shared ownership lets the registered decoder keep the counters alive for as long as it
    // exists, even past the end of the test body.
    auto decodes = std::make_shared<Decodes>();
    Resources::RegisterDecoder<testing_support::SlowText>({"slow"}, [decodes](const std::filesystem::path& file) {
        {
            std::lock_guard lock(decodes->mutex);
            // The count is raised before it is compared. If b enters while a is still sleeping,
            // active goes from 1 to 2 and most becomes 2.
            decodes->most = std::max(decodes->most, ++decodes->active);
            decodes->reads.push_back(file.stem().string());
        }
        // The sleep lies outside both locks. Holding the mutex here would force the decodes to run
        // one after another, and most would stay at 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        std::lock_guard lock(decodes->mutex);
        --decodes->active;
        return std::make_shared<testing_support::SlowText>(testing_support::SlowText{file.stem().string()});
    });
    for (const char* name : {"a", "b", "c", "d"}) test.writeContent(std::string("notes/") + name + ".slow", name);
    test.writeContent("notes/Box.prefab", R"({"name": "Box", "components": [{"type": "SlowHolder", "many": ["notes/a", "notes/b"]}],
                                            "children": [{"name": "Tail", "prefab": "notes/Tail"}]})");
    test.writeContent("notes/Tail.prefab", R"({"name": "Tail", "components": [{"type": "SlowHolder", "one": "notes/c"}]})");
    // Other shares a with Box and adds only d, so loading it after Box should cost a single
    // decode.
    test.writeContent("notes/Other.prefab", R"({"name": "Other", "components": [{"type": "SlowHolder", "many": ["notes/a", "notes/d"]}]})");

    auto box = Resources::Load<Prefab>("notes/Box");
    ASSERT_TRUE(box && box->root());
    auto* own = box->root()->GetComponent<SlowHolder>();
    ASSERT_TRUE(own && own->many.size() == 2 && own->many[0] && own->many[1]);
    EXPECT_EQ(own->many[0]->text + own->many[1]->text, "ab");
    auto* nested = box->root()->Find("Tail")->GetComponent<SlowHolder>();
    ASSERT_TRUE(nested && nested->one);
    EXPECT_EQ(nested->one->text, "c");
    // A copy is sorted because decodes that run side by side start in no fixed order.
    auto reads = decodes->reads;
    std::sort(reads.begin(), reads.end());
    EXPECT_EQ(reads, (std::vector<std::string>{"a", "b", "c"}));
    // With one hardware thread no overlap is demanded. The call may also return 0 when the number
    // is unknown, and then the check is skipped as well.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GE(decodes->most, 2) << "a and b were decoded one after the other";
    }

    auto other = Resources::Load<Prefab>("notes/Other");
    ASSERT_TRUE(other && other->root());
    auto* again = other->root()->GetComponent<SlowHolder>();
    ASSERT_TRUE(again && again->many.size() == 2 && again->many[0] && again->many[1]);
    EXPECT_EQ(again->many[0]->text + again->many[1]->text, "ad");
    // Three decodes for Box and Tail plus one for d make 4. A fifth would mean that a was decoded
    // again.
    EXPECT_EQ(decodes->reads.size(), 4u) << "a was loaded already";
}

// What Load refuses or cannot find, a background request reports with the same lines in the
// next frame, and is done without an asset.
TEST_F(ResourcesTest, BackgroundRequestThatFailsIsDoneNextFrameWithTheLinesOfLoad) {
    test.writeContent("maps/broken.prefab", "[1, 2");
    // One path has no file, one leaves the content folder, and one names a file whose JSON is cut
    // short.
    const char* paths[] = {"maps/nothing", "../outside", "maps/broken"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // Index 0 takes the lines of Load and index 1 those of LoadAsync.
        std::vector<std::string> lines[2];
        for (int background = 0; background < 2; ++background) {
            // Both passes must start from an empty cache, or the second could be answered from
            // what the first left behind and log something else.
            Resources::UnloadAll();
            testing_support::LogCapture log;
            std::shared_ptr<Prefab> asset;
            if (background) {
                auto request = Resources::LoadAsync<Prefab>(path);
                // Even a failure that could be known at once is held back until the next frame, so
                // callers see one order of events for every request.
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
        // Without this check, two empty logs would count as equal and the comparison would prove
        // nothing.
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
    // The first request waits for a slow read that has not been allowed, while the second names a
    // plain text file that nothing holds back.
    auto first = Resources::LoadAsync<testing_support::SlowAsset>("maps/first");
    auto second = Resources::LoadAsync<TextAsset>("maps/second");
    test.frames(3);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone()) << "a request waits behind the one asked before it";
    slow.allow(1);
    ASSERT_TRUE(testing_support::stepUntil(test, [&] { return first->isDone(); }));
    // The second request may complete in the same frame as the first or in the one after. The step
    // runs only if it is not done yet.
    EXPECT_TRUE(second->isDone() || (test.step(), second->isDone()));
    ASSERT_TRUE(first->asset() && second->asset());
    EXPECT_EQ(first->asset()->text, "1");
    EXPECT_EQ(second->asset()->text, "2");
}

// Releasing the unused resources frees what nothing holds, also what only a freed asset held,
// and never what a live object still reaches, even through a weak handle to a template.
TEST_F(ResourcesTest, UnloadUnusedFreesOnlyWhatNothingLiveHolds) {
    ComponentRegistry::Register<Keeper>("Keeper");
    Resources::UnloadUnused();  // whatever the engine's start loaded and let go
    test.writeContent("ui/title.txt", "Title");
    test.writeContent("ui/loose.txt", "old");
    test.writeContent("ui/kept.txt", "kept");
    test.writeContent("ui/row.txt", "row");
    test.writeContent("ui/Row.prefab", R"({"name": "Row", "components": [{"type": "Keeper", "words": "ui/row"}]})");
    test.writeContent("ui/Screen.prefab", R"({"name": "Screen", "components":
                                              [{"type": "Keeper", "words": "ui/title", "pattern": {"prefab": "ui/Row"}}]})");

    // Only weak pointers are kept here, so the test itself does not hold these assets and can see
    // when they are freed.
    std::weak_ptr<Prefab> screenPrefab = Resources::Load<Prefab>("ui/Screen");
    std::weak_ptr<Prefab> rowPrefab = Resources::Load<Prefab>("ui/Row");
    std::weak_ptr<TextAsset> rowText = Resources::Load<TextAsset>("ui/row");
    std::weak_ptr<TextAsset> loose = Resources::Load<TextAsset>("ui/loose");
    auto kept = Resources::Load<TextAsset>("ui/kept");
    GameObject* screen = GameObject::Instantiate(*screenPrefab.lock()->root());
    auto* keeper = screen->GetComponent<Keeper>();
    ASSERT_TRUE(keeper && keeper->words && keeper->pattern);

    // Screen and loose have no holder left. The others stay: kept through the local pointer, title
    // through the live Keeper, the Row template through its weak handle, and the row text through
    // that template.
    EXPECT_EQ(Resources::UnloadUnused(), 2u) << "the screen's template and the loose text";
    EXPECT_TRUE(screenPrefab.expired());
    EXPECT_TRUE(loose.expired());
    EXPECT_EQ(kept->text, "kept");
    EXPECT_EQ(keeper->words->text, "Title");
    ASSERT_TRUE(keeper->pattern) << "the live copy still reaches the row template";
    EXPECT_EQ(keeper->pattern->GetComponent<Keeper>()->words->text, "row");
    EXPECT_EQ(Resources::Load<TextAsset>("ui/kept"), kept) << "a held asset stays the cached one";

    // The object goes at once, and its Keeper with it, so keeper must not be used after this line.
    GameObject::DestroyImmediate(screen);
    // The row text becomes free only once the Row template is gone, so one call has to go on until
    // a pass finds nothing more to free.
    EXPECT_EQ(Resources::UnloadUnused(), 3u) << "the title, the row template, then the text only it held";
    EXPECT_TRUE(rowPrefab.expired());
    EXPECT_TRUE(rowText.expired());
    // The kept text is still held by the local pointer, so it is not counted.
    EXPECT_EQ(Resources::UnloadUnused(), 0u);

    // Loaded again, from the files as they are now.
    test.writeContent("ui/loose.txt", "new");
    auto reloaded = Resources::Load<TextAsset>("ui/loose");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->text, "new");
    // The Row template was freed earlier, so loading Screen has to load it again for the pattern
    // reference to resolve.
    auto again = Resources::Load<Prefab>("ui/Screen");
    ASSERT_TRUE(again && again->root());
    auto* fresh = again->root()->GetComponent<Keeper>();
    ASSERT_TRUE(fresh && fresh->pattern);
    EXPECT_EQ(fresh->pattern->GetComponent<Keeper>()->words->text, "row");
}

}  // namespace
