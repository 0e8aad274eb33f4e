/*
 * Drives the stage triggers two ways: by calling Trigger directly, and by stepping a test engine
 * so that a song's audio time, a button or an animation clip makes the call. Outcomes are read
 * back from animator trigger flags, the count of started sound effects, the captured log, and a
 * list of tags that recording triggers append to through a static pointer. The timed tests need a
 * fixed order: set the feed's time first, then step a frame, then look at the list and the flag.
 * The last two tests build the same triggers from prefab JSON, so they also cover how scene data
 * turns into fields and references.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectsFixtures.h"
#include "LogCapture.h"
#include "SoundLog.h"
#include "StageFixtures.h"
#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/stage/AnimationTrigger.h"
#include "game/stage/DoTrigger.h"
#include "game/stage/PlaySoundTrigger.h"
#include "game/stage/TimeMusicTrigger.h"

using namespace engine;
using namespace effects_fixtures;
using testing_support::effectsStarted;
using testing_support::writeClip;
using game::AnimationTrigger;
using game::DoTrigger;
using game::PlaySoundTrigger;
using game::TimeMusicTrigger;
using testing_support::LogCapture;

namespace {

// An action that writes down that it fired.
struct Recorded : DoTrigger {
    // Shared by all instances because AddComponent creates them without arguments. It points at
    // the running test's list and is null between tests, when Trigger writes nothing.
    static inline std::vector<std::string>* fired = nullptr;
    std::string tag;
    void Trigger() override {
        if (fired) fired->push_back(tag);
    }
};

// Members are destroyed in reverse order, so the engine goes first, while the log and the list
// still exist. TearDown has already cleared the static pointer by then, so nothing can be recorded
// during that teardown.
class SceneTriggersTest : public ::testing::Test {
protected:
    void SetUp() override { Recorded::fired = &fired; }
    void TearDown() override { Recorded::fired = nullptr; }

    // Gives each recorder an object of its own, so a test can destroy one list entry without
    // taking the others with it. The object's name and the tag written to the list are the same
    // string.
    Recorded* recorded(const std::string& tag) {
        auto* r = GameObject::Create(tag)->AddComponent<Recorded>();
        r->tag = tag;
        return r;
    }

    std::vector<std::string> fired;
    LogCapture log;
    testing_support::TestEngine test;
};

TEST_F(SceneTriggersTest, AnimationTriggerSetsTheExactNameOnEveryMachineThatHasItAndPassesOthersSilently) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> machines;  // each machine's triggers
        std::string triggerName;
        // Runs parallel to machines and is indexed with the same i, so a new case needs exactly
        // one value per machine.
        std::vector<bool> expectSet;
    };
    const std::vector<Case> cases = {
        {"only the second has it", {{"Other"}, {"Flash"}, {}}, "Flash", {false, true, false}},
        {"every one that has it, in one call", {{"Flash"}, {"Other"}, {"Flash", "Other"}}, "Flash", {true, false, true}},
        {"a name differing in case", {{"Flash"}, {"flash"}}, "FLASH", {false, false}},
        {"no machines", {}, "Flash", {}},
    };
    // Counts on across the cases instead of restarting, so no two machines share a name: the first
    // case makes m0 to m2, the second m3 to m5, the third m6 and m7.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* trigger = GameObject::Create("Trigger")->AddComponent<AnimationTrigger>();
        trigger->triggerName = c.triggerName;
        std::vector<Animator*> machines;
        for (const auto& params : c.machines) {
            machines.push_back(AnimatorWith(test, "m" + std::to_string(n++), params));
            trigger->animators.emplace_back(machines.back());
        }
        // Building the machines may log lines of its own. Clearing here leaves just what Trigger
        // logs, and any such line then fails the test, whatever its level.
        log.clear();
        trigger->Trigger();
        for (const auto& line : log.lines()) ADD_FAILURE() << "logged: " << line;
        for (size_t i = 0; i < machines.size(); ++i) {
            // The whole set of triggers is compared, not just the wanted one. In the second case
            // the third machine has both Flash and Other, and the expected list {"Flash"} also
            // proves that Other was left alone.
            std::vector<std::string> expected;
            if (c.expectSet[i]) expected.push_back(c.triggerName);
            EXPECT_EQ(stage_fixtures::SetTriggers(*machines[i]), expected) << "machine " << i;
        }
    }
}

TEST_F(SceneTriggersTest, AnimationTriggerSkipsEmptyAndDestroyedMachinesAndStillReachesTheRest) {
    Animator* gone = AnimatorWith(test, "gone", {"Flash"});
    Animator* kept = AnimatorWith(test, "kept", {"Flash"});
    auto* trigger = GameObject::Create("Trigger")->AddComponent<AnimationTrigger>();
    trigger->triggerName = "Flash";
    // The live machine comes last on purpose: it is reached only if the loop gets past both the
    // empty reference and the destroyed one.
    trigger->animators = {Ref<Animator>(), Ref<Animator>(gone), Ref<Animator>(kept)};
    // The references are taken before this line, so the list still holds an entry for the
    // destroyed machine. The raw pointer gone must not be used from here on.
    GameObject::DestroyImmediate(gone->gameObject());
    trigger->Trigger();
    EXPECT_TRUE(kept->IsTriggerSet("Flash"));
}

TEST_F(SceneTriggersTest, PlaySoundTriggerStartsEveryClipInOneFrameAndAnEmptyEntryIsNotFound) {
    auto a = writeClip(test, "sa"), b = writeClip(test, "sb"), c = writeClip(test, "sc");
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<AudioClip>> clips;
        int effects;
        // Whether the log must mention "Not found". An empty list expects no such line, while a
        // null entry expects one and must not keep the clip after it from starting.
        bool notFound;
    };
    const std::vector<Case> cases = {
        {"three clips", {a, b, c}, 3, false},
        {"an empty list", {}, 0, false},
        {"an empty entry between two", {a, nullptr, b}, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* trigger = GameObject::Create("Sounds")->AddComponent<PlaySoundTrigger>();
        trigger->listAudioClip = k.clips;
        // The effect count keeps running across cases, so each case compares against its own
        // starting value. For {a, nullptr, b} the difference must be 2.
        int before = effectsStarted();
        log.clear();
        trigger->Trigger();
        EXPECT_EQ(effectsStarted() - before, k.effects);
        EXPECT_EQ(log.contains("Not found"), k.notFound);
        test.step(0.2);  // the effects ring out before the next case
    }
}

TEST_F(SceneTriggersTest, TimeMusicTriggerFiresItsListOnceOnTheFirstFrameStrictlyPastItsTime) {
    // Audio time each frame, and after which frame the list is expected to have fired.
    struct Case {
        const char* what;
        float timeTrigger;
        std::vector<float> times;
        // Index into times, counted from 0. With a trigger time of 10 and times 9.9, 10.0, 10.02,
        // 10.04, the frame at 10.0 is not strictly past, so 10.02 at index 2 is the one that
        // fires.
        int firesAfterFrame;  // -1: never
    };
    const std::vector<Case> cases = {
        {"exactly at the time waits", 10, {9.5f, 10.0f, 10.0f}, -1},
        {"the first frame past it fires", 10, {9.9f, 10.0f, 10.02f, 10.04f}, 2},
        {"a seek back afterwards fires nothing more", 10, {10.5f, 5.0f, 11.0f, 12.0f}, 0},
        {"paused just before waits", 10, {9.9f, 9.9f, 9.9f, 9.9f}, -1},
        {"below zero fires with the first controller frame", -1, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        RunningSong song = RunningSong::Make();
        auto* trigger = GameObject::Create("AtTime")->AddComponent<TimeMusicTrigger>();
        trigger->timeTrigger = c.timeTrigger;
        trigger->listTrigger = {Ref<DoTrigger>(recorded("first")), Ref<DoTrigger>(recorded("second")),
                                Ref<DoTrigger>(recorded("third"))};
        // Must be set before the first step and lie below every timeTrigger used here, including
        // -1. Otherwise the step that runs Start could already fire the list.
        song.feed->now = -100;  // nothing before the case's frames
        test.step();  // Start
        ASSERT_TRUE(fired.empty());
        for (size_t f = 0; f < c.times.size(); ++f) {
            song.feed->now = c.times[f];
            test.step();
            // Stays true from the firing frame to the end of the case. Since the full list is
            // compared every frame, a second firing would show as six tags instead of three. The
            // cast keeps the comparison signed.
            bool due = c.firesAfterFrame >= 0 && int(f) >= c.firesAfterFrame;
            EXPECT_EQ(fired, due ? std::vector<std::string>({"first", "second", "third"}) : std::vector<std::string>{})
                << "frame " << f;
            EXPECT_EQ(trigger->isTriggered, due) << "frame " << f;
        }
        // Both objects go before the next case, so that it finds its own song and no trigger from
        // an earlier case adds tags to the shared list.
        GameObject::DestroyImmediate(song.holder);
        GameObject::DestroyImmediate(trigger->gameObject());
    }
}

TEST_F(SceneTriggersTest, TimeMusicTriggerWaitsInSilenceWithoutAControllerOrItsNoteFeed) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    // Collects what a case leaves alive so the loop can destroy it afterwards. The third case
    // destroys its own holder and therefore adds nothing.
    std::vector<GameObject*> made;
    const std::vector<Case> cases = {
        {"no controller", [] {}},
        {"a controller without its note feed", [&] { made.push_back(RunningSong::Make(false).holder); }},
        {"a controller destroyed with its scene",
         [&] { GameObject::DestroyImmediate(RunningSong::Make().holder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        c.setUp();
        auto* trigger = GameObject::Create("AtTime")->AddComponent<TimeMusicTrigger>();
        // A time below zero would fire on the first frame of a running song, so the silence below
        // can come only from the missing controller or feed.
        trigger->timeTrigger = -1;
        trigger->listTrigger = {Ref<DoTrigger>(recorded("first"))};
        log.clear();
        // Runs many frames rather than one, so a message repeated while waiting would be caught as
        // well as one logged at the start.
        test.frames(30);
        EXPECT_TRUE(fired.empty());
        EXPECT_FALSE(trigger->isTriggered);
        EXPECT_TRUE(log.lines().empty());
        GameObject::DestroyImmediate(trigger->gameObject());
        for (GameObject* o : made) GameObject::DestroyImmediate(o);
        // Without this, the next case would destroy the same holder a second time through a stale
        // pointer.
        made.clear();
    }
}

TEST_F(SceneTriggersTest, TimeMusicTriggerPassesOverPlainEmptyAndDestroyedEntriesAndFiresTheRestInOrder) {
    RunningSong song = RunningSong::Make();
    // A DoTrigger of the base type itself, with no override. It sits between two recorders to show
    // that running it neither records a tag nor stops the list.
    auto* plain = GameObject::Create("Plain")->AddComponent<DoTrigger>();
    Recorded* doomed = recorded("doomed");
    auto* trigger = GameObject::Create("AtTime")->AddComponent<TimeMusicTrigger>();
    trigger->timeTrigger = 1;
    trigger->listTrigger = {Ref<DoTrigger>(recorded("first")), Ref<DoTrigger>(plain),    Ref<DoTrigger>(),
                            Ref<DoTrigger>(doomed),            Ref<DoTrigger>(recorded("last"))};
    // Destroyed after the list was built, so its entry refers to an object that no longer exists
    // when the list fires.
    GameObject::DestroyImmediate(doomed->gameObject());
    song.feed->now = 2;
    // One step is enough here: it starts the trigger and, with the time at 2 against a trigger
    // time of 1, fires it as well.
    test.step();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "last"}));
    // The time stays past the trigger time, so these frames would add tags if the list could fire
    // again.
    test.frames(5);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SceneTriggersTest, TheFlagIsSetBeforeTheFirstEntryRuns) {
    RunningSong song = RunningSong::Make();
    auto* trigger = GameObject::Create("AtTime")->AddComponent<TimeMusicTrigger>();
    // Copies the owner's flag from inside Trigger. Reading the flag after the step would not do,
    // since it is true by then whichever came first, the flag or the entries.
    struct Peek : DoTrigger {
        TimeMusicTrigger* owner = nullptr;
        bool sawFlag = false;
        void Trigger() override { sawFlag = owner->isTriggered; }
    };
    auto* peek = GameObject::Create("Peek")->AddComponent<Peek>();
    peek->owner = trigger;
    trigger->listTrigger = {Ref<DoTrigger>(peek)};
    song.feed->now = 1;
    test.step();
    EXPECT_TRUE(peek->sawFlag);
}

TEST_F(SceneTriggersTest, SceneDataFillsEveryTriggerField) {
    stage_fixtures::Use();
    test.writeContent("anim/door.controller",
                      R"({"parameters":[{"name":"Open","type":"trigger"}],"defaultState":"Rest","states":[{"name":"Rest","clip":{"length":1,"curves":[]}}],"transitions":[]})");
    writeClip(test, "knock");
    // References are written as paths from the prefab's root name, and the root's list points at
    // children declared further down, so they have to resolve after the whole tree is built.
    test.writeContent("prefabs/test/triggers.prefab", R"({
 "name": "Triggers",
 "components": [{"type": "TimeMusicTrigger", "timeTrigger": 2.5, "listTrigger": ["Triggers/Door", "Triggers/Knock"]}],
 "children": [
  {"name": "Door", "components": [{"type": "Animator", "controller": "anim/door"},
                                 {"type": "AnimationTrigger", "animators": ["Triggers/Door"], "triggerName": "Open"}]},
  {"name": "Knock", "components": [{"type": "PlaySoundTrigger", "listAudioClip": ["Audio/knock", null]}]}
 ]
})");
    GameObject* root = stage_fixtures::Instantiate("prefabs/test/triggers");
    ASSERT_NE(root, nullptr);
    auto* timed = root->GetComponent<TimeMusicTrigger>();
    ASSERT_NE(timed, nullptr);
    EXPECT_FLOAT_EQ(timed->timeTrigger, 2.5f);
    ASSERT_EQ(timed->listTrigger.size(), 2u);
    // The list is typed as DoTrigger, so the cast shows that the path found the derived component
    // on that object. Door also carries an Animator, which must not be picked instead.
    auto* door = dynamic_cast<AnimationTrigger*>(timed->listTrigger[0].get());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->triggerName, "Open");
    ASSERT_EQ(door->animators.size(), 1u);
    auto* knock = dynamic_cast<PlaySoundTrigger*>(timed->listTrigger[1].get());
    ASSERT_NE(knock, nullptr);
    ASSERT_EQ(knock->listAudioClip.size(), 2u);
    EXPECT_NE(knock->listAudioClip[0], nullptr);
    // A null in the data keeps its place in the list instead of being dropped, hence the size of 2
    // above.
    EXPECT_EQ(knock->listAudioClip[1], nullptr);

    RunningSong song = RunningSong::Make();
    // Past the 2.5 read from the data, so a single step runs both entries: Door sets its
    // animator's trigger, and Knock starts one effect, its null entry adding none.
    song.feed->now = 3;
    int before = effectsStarted();
    test.step();
    EXPECT_TRUE(door->animators[0]->IsTriggerSet("Open"));
    EXPECT_EQ(effectsStarted() - before, 1);
}

// Trigger is what a scene's controls and clips call: a button's listener and a clip's event each
// fire an action of any kind, through its own override, and nothing is logged as missing.
TEST_F(SceneTriggersTest, AButtonAndAClipEventEachFireATrigger) {
    stage_fixtures::Use();
    test.writeContent("anim/door.controller",
                      R"({"parameters":[{"name":"Open","type":"trigger"}],"defaultState":"Rest","states":[{"name":"Rest","clip":{"length":1,"curves":[]}}],"transitions":[]})");
    // The event names a method, not a component. It has to reach the PlaySoundTrigger that sits on
    // the same object as the Animator.
    test.writeContent("anim/cue.controller",
                      R"({"states": [{"name": "Cue", "clip": {"length": 1, "events": [{"time": 0.25, "function": "Trigger"}]}}]})");
    writeClip(test, "knock");
    // The two listeners on Bell cover both forms of the data: the first names just an object and a
    // method, the second also names the component. Cue starts inactive so that its clip does not
    // begin before the test is ready to count.
    test.writeContent("prefabs/test/trigger-controls.prefab", R"({
 "name": "Controls",
 "components": [{"type": "Canvas"}],
 "children": [
  {"name": "Door", "components": [{"type": "Animator", "controller": "anim/door"},
                                 {"type": "AnimationTrigger", "animators": ["Controls/Door"], "triggerName": "Open"}]},
  {"name": "Knock", "components": [{"type": "PlaySoundTrigger", "listAudioClip": ["Audio/knock"]}]},
  {"name": "Bell", "components": [{"type": "RectTransform"}, {"type": "Image"},
     {"type": "Button", "onClick": [{"target": "Controls/Door", "method": "Trigger"},
                                    {"target": "Controls/Knock", "component": "PlaySoundTrigger", "method": "Trigger"}]}]},
  {"name": "Cue", "active": false, "components": [{"type": "Animator", "controller": "anim/cue"},
                                                  {"type": "PlaySoundTrigger", "listAudioClip": ["Audio/knock"]}]}
 ]
})");
    GameObject* root = stage_fixtures::Instantiate("prefabs/test/trigger-controls");
    ASSERT_NE(root, nullptr);
    test.step();
    auto* door = root->Find("Door")->GetComponent<Animator>();
    ASSERT_NE(door, nullptr);
    log.clear();
    int before = effectsStarted();
    // Invokes the listeners directly, with no pointer input, so both must have taken effect by the
    // time the next lines look.
    root->Find("Bell")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(door->IsTriggerSet("Open")) << "the button fired the animation trigger";
    EXPECT_EQ(effectsStarted() - before, 1) << "and the sound trigger";
    test.step(0.2);

    before = effectsStarted();
    // Activation starts the clip. Its event at 0.25 seconds falls after the tenth frame and before
    // the twentieth, which is why the effects are counted at both points.
    root->Find("Cue")->SetActive(true);
    test.frames(10);
    EXPECT_EQ(effectsStarted() - before, 0) << "before the event's time";
    test.frames(10);
    EXPECT_EQ(effectsStarted() - before, 1) << "the clip's event fired the sound trigger";
    EXPECT_FALSE(log.contains("has no method"));
    EXPECT_FALSE(log.contains("Trigger", LogLevel::Warning));
}

}  // namespace
