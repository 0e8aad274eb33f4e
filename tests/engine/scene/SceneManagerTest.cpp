/*
 * Checks how scenes are switched: at the end of a frame or in the background, from registered
 * builder functions or from content files. The tests ask for a load, step the engine by hand, then
 * look for objects by name to tell which scene is in place. A background load hands back an
 * operation whose progress, completion and permission to activate are followed from frame to
 * frame. The later tests use files whose reading can be held back and counted, to show which
 * thread read what and when.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScopedScene.h"
#include "SlowFiles.h"
#include "TestEngine.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Members are built in this order and destroyed in reverse, so both scenes are there before the
// engine starts and until after it has gone.
class SceneManagerTest : public ::testing::Test {
protected:
    testing_support::ScopedScene first{"First", [](Scene&) { GameObject::Create("FirstThing"); }};
    testing_support::ScopedScene second{"Second", [](Scene&) { GameObject::Create("SecondThing"); }};
    testing_support::TestEngine test;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene("First");
    // Asking for a load changes nothing yet; the objects appear only once the frame has been
    // stepped.
    EXPECT_EQ(GameObject::FindByName("FirstThing"), nullptr);
    test.step();
    EXPECT_NE(GameObject::FindByName("FirstThing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationThenSwapsKeepingPersistentObjects) {
    SceneManager::LoadScene("First");
    test.step();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // A weak handle, so that it can still be asked after the swap whether the object is gone.
    Ref<GameObject> firstThing = GameObject::FindByName("FirstThing");

    int loadedEvents = 0;
    // Counts only the loads of "Second": the comparison adds 1 when the name matches and 0
    // otherwise.
    SceneManager::sceneLoaded().add([&](Scene& s) { loadedEvents += s.name() == "Second"; });
    auto op = SceneManager::LoadSceneAsync("Second");
    // Withheld before any frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    test.frames(10);
    EXPECT_FALSE(op->isDone());
    // A load that is ready but not allowed to activate rests at 0.9, however many frames pass, and
    // the old scene stays whole.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(firstThing);
    EXPECT_EQ(loadedEvents, 0);

    op->allowSceneActivation = true;
    test.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(firstThing);
    EXPECT_NE(GameObject::FindByName("SecondThing"), nullptr);
    EXPECT_NE(GameObject::FindByName("Keeper"), nullptr);
    EXPECT_EQ(loadedEvents, 1);
    // The swap came at the end of the frame just stepped and no frame has run since, so no time
    // has passed in the new scene.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-9);
}

TEST_F(SceneManagerTest, AnAbandonedHeldLoadNeverActivatesNorHoldsBackALaterLoad) {
    SceneManager::LoadScene("First");
    test.step();
    auto held = SceneManager::LoadSceneAsync("Second");
    held->allowSceneActivation = false;
    test.frames(3);
    // This load queues behind the held one and cannot overtake it, so it is still pending three
    // frames later.
    SceneManager::LoadScene("First");
    test.frames(3);
    ASSERT_TRUE(SceneManager::current()->hasPending()) << "the held load holds the later one back";
    SceneManager::AbandonLoad(held);
    // An abandoned load counts as done but not as succeeded, so code waiting on isDone() does not
    // wait forever.
    EXPECT_TRUE(held->isDone());
    EXPECT_FALSE(held->succeeded());
    test.step();
    EXPECT_FALSE(SceneManager::current()->hasPending());
    // Permission given after abandoning must have no effect. As "First" was active before as well,
    // the name below shows only that "Second" never came; the empty queue above shows that the
    // later load went through.
    held->allowSceneActivation = true;
    test.frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(GameObject::FindByName("SecondThing"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndTheCurrentSceneStays) {
    SceneManager::LoadScene("First");
    test.step();
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    test.step();
    EXPECT_TRUE(op->isDone());
    // A failed load still finishes, so callers must ask succeeded() as well as isDone().
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(GameObject::FindByName("FirstThing"), nullptr);
}

TEST_F(SceneManagerTest, SceneFromContentFileLoadsByName) {
    // The scene name "Menu" is looked up as scenes/Menu.scene in the content folder, and nested
    // "children" become child objects.
    test.writeContent("scenes/Menu.scene", R"({"objects": [{"name": "Title", "children": [{"name": "Logo"}]}]})");
    SceneManager::LoadScene("Menu");
    test.step();
    GameObject* title = GameObject::FindByName("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->Find("Logo"), nullptr);
}

// A registration made for a while (a test's) gives the name back to the content scene when it ends.
TEST_F(SceneManagerTest, AnEndedRegistrationLeavesTheContentSceneOfThatName) {
    test.writeContent("scenes/Menu.scene", R"({"objects": [{"name": "Title"}]})");
    {
        // While this registration lives, it wins over the content file of the same name. The
        // closing brace ends it.
        testing_support::ScopedScene standIn("Menu", [](Scene&) { GameObject::Create("StandIn"); });
        SceneManager::LoadScene("Menu");
        test.step();
        EXPECT_NE(GameObject::FindByName("StandIn"), nullptr);
        EXPECT_EQ(GameObject::FindByName("Title"), nullptr);
    }
    SceneManager::LoadScene("Menu");
    test.step();
    EXPECT_EQ(GameObject::FindByName("StandIn"), nullptr);
    EXPECT_NE(GameObject::FindByName("Title"), nullptr);
}

// Scenes from content files, read on the loading thread.
class SceneFromContentTest : public ::testing::Test {
protected:
    // Writes three files of 2000 equal letters and a scene that refers to all three, so that
    // loading "Big" takes exactly three slow reads.
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) test.writeContent(std::string("things/") + name + ".slow", std::string(2000, *name));
        test.writeContent("scenes/Big.scene", R"({"objects": [
            {"name": "Holder", "components": [{"type": "SlowHolder", "many": ["things/a", "things/b", "things/c"]}]}]})");
    }
    testing_support::TestEngine test;
    testing_support::SlowFiles slow;
};

TEST_F(SceneFromContentTest, FramesGoOnWhileTheLoadingThreadReadsAndTheProgressMovesWithIt) {
    testing_support::LoadsInTheBackground background;
    auto op = SceneManager::LoadSceneAsync("Big");
    op->allowSceneActivation = false;
    test.frames(3);  // not one file of the scene's may be read yet: the frames must not wait for it
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 0.9f);
    EXPECT_EQ(GameObject::FindByName("Holder"), nullptr);

    // Starts with the progress before any file was let through; the loop lets one file through at
    // a time and waits for the progress to rise above the last value noted.
    std::vector<float> seen{op->progress()};
    for (int file = 0; file < 3; ++file) {
        slow.allow(1);
        ASSERT_TRUE(testing_support::stepUntil(test, [&] { return op->progress() > seen.back(); })) << "file " << file;
        seen.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    int between = 0;
    // seen holds four values: the start, one after each of the first two files, and 0.9 after the
    // third. The two middle ones must lie strictly between 0 and 0.9.
    for (float p : seen) between += p > 0 && p < 0.9f;
    EXPECT_GE(between, 2) << "the progress should pass through values between 0 and 0.9";

    // With every file read, only the withheld permission can keep the load from finishing now.
    test.frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    // The loading thread may still be handing over its last file (files are read side by side
    // now): the switch comes in the first frame after it has, not a frame sooner.
    ASSERT_TRUE(testing_support::stepUntil(test, [&] { return op->isDone(); }));
    EXPECT_TRUE(op->succeeded());
    GameObject* holder = GameObject::FindByName("Holder");
    ASSERT_NE(holder, nullptr);
    auto* component = holder->GetComponent<testing_support::SlowHolder>();
    ASSERT_EQ(component->many.size(), 3u);
    for (const auto& asset : component->many) {
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->text.size(), 2000u);
        // The loading thread only reads the file; the asset itself is made on the main thread.
        EXPECT_TRUE(asset->madeOnMainThread);
    }
    EXPECT_EQ(slow.reads().size(), 3u);
    EXPECT_EQ(slow.readsOnMainThread(), 0) << "what the loading thread read must not be read again";
}

TEST_F(SceneFromContentTest, OnTheManualClockALoadTakesTheFramesItAlwaysTook) {
    // Lets all reads through from the start, so the frames counted below do not depend on
    // slow.allow().
    slow.open();
    auto op = SceneManager::LoadSceneAsync("Big");
    test.step();
    EXPECT_FALSE(op->isDone());
    // Even with activation allowed throughout, the load takes two frames: the first brings it to
    // 0.9 and the second switches.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    test.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::FindByName("Holder"), nullptr);
    EXPECT_EQ(slow.readsOnMainThread(), 0);
}

TEST_F(SceneFromContentTest, ALoadDoneAtOnceReadsOnlyWhatTheSceneUses) {
    test.writeContent("things/unused.slow", "never read");
    // The second object is merely named like a resource. A name is not a reference, so
    // things/unused must not be read.
    test.writeContent("scenes/Small.scene", R"({"objects": [{"name": "Note", "components": [{"type": "SlowHolder", "one": "things/a"}]},
                                                            {"name": "things/unused"}]})");
    SceneManager::LoadScene("Small");
    test.step();
    ASSERT_NE(GameObject::FindByName("Note"), nullptr);
    ASSERT_EQ(slow.reads().size(), 1u);
    EXPECT_EQ(slow.reads()[0].name, "a");
    // LoadScene reads on the main thread, unlike the background loads above.
    EXPECT_TRUE(slow.reads()[0].onMainThread);
}

// A broken file is reported by the same lines whether the scene loads at once or in the
// background, and the rest of the scene still comes.
TEST_F(SceneFromContentTest, BrokenFilesAreReportedAsALoadAtOnceReportsThem) {
    slow.open();
    test.writeContent("things/broken.png", "not a picture");
    test.writeContent("things/broken.prefab", "{ \"name\": ");
    struct Case {
        const char* what;
        const char* scene;
        const char* survivor;  // an object that must still be there, or none
    };
    const Case cases[] = {
        {"an image that does not decode", R"({"objects": [{"name": "Keep", "components": [{"type": "SpriteRenderer", "sprite": "things/broken"}]}]})", "Keep"},
        {"a prefab that does not parse", R"({"objects": [{"name": "Keep"}, {"name": "Copy", "prefab": "things/broken"}]})", "Keep"},
        {"a resource that is not there", R"({"objects": [{"name": "Keep", "components": [{"type": "SlowHolder", "one": "things/none"}]}]})", "Keep"},
        {"a scene that does not parse", R"({"objects": [ {"name": )", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test.writeContent("scenes/Broken.scene", c.scene);
        // Index 0 holds the errors of the load at once, index 1 those of the background load.
        std::vector<std::string> lines[2];
        for (int background = 0; background < 2; ++background) {
            // Drops what an earlier pass loaded, so that each pass has to meet the broken file
            // itself.
            Resources::UnloadAll();
            // Made anew in each pass, so the two sets of lines do not mix.
            testing_support::LogCapture log;
            if (background) {
                auto op = SceneManager::LoadSceneAsync("Broken");
                test.frames(2);
                EXPECT_TRUE(op->isDone());
            } else {
                SceneManager::LoadScene("Broken");
                test.step();
            }
            if (c.survivor) {
                EXPECT_NE(GameObject::FindByName(c.survivor), nullptr);
            }
            lines[background] = log.errors();
        }
        // Without this check, two loads that both reported nothing would count as equal.
        EXPECT_FALSE(lines[0].empty());
        EXPECT_EQ(lines[1], lines[0]);
    }
}

}  // namespace
