/*
 * Checks how a Character turns note and beat calls into animator triggers, speed parameters, a
 * renderer colour and anchor points. A test loads a fixture character, calls it directly, and
 * usually reads the triggers still pending on its animator before a frame can use them up; only
 * the last test runs frames to see the animation itself. Mirrored directions depend on the swap
 * flag of the shared LevelController, and visibility on the static GameConstants, so the fixture
 * resets those constants around each test. Expected speeds are clip lengths divided by the length
 * of a beat, 60 / tempo seconds.
 */
#include "game/stage/Character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "StageFixtures.h"
#include "TestEngine.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/play/LevelController.h"

using namespace engine;
using game::Character;
using game::GameConstants;
using game::LevelController;
using Triggers = std::vector<std::string>;

namespace {

const Color kSingerColor{1, 0.8f, 0.6f, 1};  // the renderer colour of chars/test-singer
// The bytes 85, 40 and 193 over 255. The tests compare this colour for exact equality, so a
// rounder value such as 0.33 would not match.
const Color kMissTint{0.33333334f, 0.15686275f, 0.75686276f, 1};

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GameConstants is static and outlives the fixture. Resetting it here as well as in
        // TearDown keeps a value such as ShowCharacters = 0 from reaching another test.
        GameConstants::ResetToDefaults();
        stage_fixtures::Use();
    }
    void TearDown() override { GameConstants::ResetToDefaults(); }

    // Each call makes a new instance in the scene, owned by its GameObject, so a test that is done
    // with one destroys the object and not the returned pointer. The result is null when the
    // instance could not be made or has no Character on its root object.
    Character* load(const std::string& id) {
        GameObject* object = stage_fixtures::Instantiate("chars/" + id);
        return object ? object->GetComponent<Character>() : nullptr;
    }
    // The level model only for its play-as-opponent flag.
    void playAsOpponent(bool on) {
        // Created on first use only; later calls just flip the flag on the same instance. A test
        // that never calls this runs without a level model unless it makes one itself.
        if (!LevelController::Instance) GameObject::Create("LevelController")->AddComponent<LevelController>();
        LevelController::Instance->isSwapCharacter = on;
    }

    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

// As opponent, only the outer lanes of each group of four trade places: 0 with 3 and 4 with 7,
// while 2 and 5 stay. When the animator lacks the mirrored trigger, the caller's own index is
// reduced to its lane and mirrored afresh: on test-lanes, 4 becomes 7, there is no Sing7, so 4 % 4
// = 0 becomes 3 and Sing3 fires. Negative indices fire nothing, even -4, whose remainder is 0.
TEST_F(CharacterTest, NoteOperationsMirrorTheDirectionAndFallBackOnTheCallersLane) {
    enum Op { Sing, LongStart, LongEnd, Miss };
    struct Case {
        const char* character;
        bool asOpponent;
        Op op;
        int index;
        Triggers expected;
    };
    const Case cases[] = {
        {"test-singer", false, Sing, 0, {"Sing0"}},
        {"test-singer", true, Sing, 0, {"Sing3"}},
        {"test-singer", true, Sing, 3, {"Sing0"}},
        {"test-singer", true, Sing, 4, {"Sing7"}},
        {"test-singer", true, Sing, 7, {"Sing4"}},
        {"test-singer", true, Sing, 2, {"Sing2"}},
        {"test-singer", true, Sing, 5, {"Sing5"}},
        // Only Sing0..Sing3: an index above 3 falls back to its lane, which is mirrored again.
        {"test-lanes", false, Sing, 6, {"Sing2"}},
        {"test-lanes", true, Sing, 4, {"Sing3"}},
        {"test-lanes", true, Sing, 8, {"Sing3"}},
        {"test-lanes", false, Sing, 9, {"Sing1"}},
        {"test-lanes", false, Sing, -1, {}},
        {"test-lanes", false, Sing, -4, {}},
        {"test-lanes", false, LongStart, 7, {"SingLongStart3"}},
        {"test-lanes", true, LongEnd, 4, {"SingLongEnd3"}},
        {"test-singer", true, LongStart, 4, {"SingLongStart7"}},
        // A miss has no fallback.
        {"test-lanes", false, Miss, 5, {}},
        {"test-lanes", true, Miss, 0, {"MissNote3"}},
        {"test-singer", true, Miss, 7, {"MissNote4"}},
    };
    // Every row gets a fresh character, because pending triggers and the miss tint would otherwise
    // carry over into the next row's expectations.
    for (const auto& c : cases) {
        Character* singer = load(c.character);
        ASSERT_NE(singer, nullptr) << c.character;
        playAsOpponent(c.asOpponent);
        switch (c.op) {
            case Sing: singer->Sing(c.index); break;
            case LongStart: singer->SingLongStart(c.index); break;
            case LongEnd: singer->SingLongEnd(c.index); break;
            case Miss: singer->MissNote(c.index); break;
        }
        std::string label = std::string(c.character) + (c.asOpponent ? " as opponent" : "") + " op " +
                            std::to_string(int(c.op)) + " index " + std::to_string(c.index);
        EXPECT_EQ(stage_fixtures::SetTriggers(*singer->animator), c.expected) << label;
        // The tint does not depend on the trigger: the miss at index 5 on test-lanes fires nothing
        // and still has to colour the sprite.
        EXPECT_EQ(singer->spriteRenderer->color == kMissTint, c.op == Miss) << label;
        GameObject::DestroyImmediate(singer->gameObject());
    }
    // No level model: nothing is mirrored.
    GameObject::DestroyImmediate(LevelController::Instance->gameObject());
    Character* singer = load("test-singer");
    singer->Sing(0);
    EXPECT_EQ(stage_fixtures::SetTriggers(*singer->animator), Triggers{"Sing0"});
    // Nothing was looked up on the animator without testing for it first.
    EXPECT_FALSE(log.contains("is not a parameter", LogLevel::Warning));
}

TEST_F(CharacterTest, TheFlagIsReadAtEveryNote) {
    Character* singer = load("test-singer");
    playAsOpponent(true);
    singer->Sing(0);
    playAsOpponent(false);
    singer->Sing(0);
    // Both triggers are pending because no frame runs between the notes. The list is not in firing
    // order: Sing3 went first, under the flag, yet stands second.
    EXPECT_EQ(stage_fixtures::SetTriggers(*singer->animator), (Triggers{"Sing0", "Sing3"}));
}

// Ending or starting a long note must clear the held triggers before setting its own, or the new
// trigger would be wiped with the rest. Plain Sing and MissNote triggers are outside that reset
// and survive it.
TEST_F(CharacterTest, ALongNoteEndsByResettingEveryHeldTriggerAndLeavesTheColourAlone) {
    Character* singer = load("test-singer");
    Animator& animator = *singer->animator;
    singer->SingLongStart(1);
    EXPECT_EQ(stage_fixtures::SetTriggers(animator), Triggers{"SingLongStart1"});

    // Triggers left over from other long notes, as a missed frame would leave them.
    for (const char* name : {"SingLongStart6", "SingLongEnd0", "SingLongEnd7", "Sing2"}) animator.SetTrigger(name);
    singer->MissNote(2);  // a wrong tap while holding
    singer->SingLongEnd(1);
    // SingLongStart1 and the three stray long triggers are gone, and only the end for direction 1
    // remains. The tint from the wrong tap stays, since ending a hold does not restore the colour.
    EXPECT_EQ(stage_fixtures::SetTriggers(animator), (Triggers{"Sing2", "SingLongEnd1", "MissNote2"}));
    EXPECT_EQ(singer->spriteRenderer->color, kMissTint);

    // A new start clears the end of the last one as well.
    singer->SingLongStart(3);
    EXPECT_EQ(stage_fixtures::SetTriggers(animator), (Triggers{"Sing2", "SingLongStart3", "MissNote2"}));
    EXPECT_EQ(singer->spriteRenderer->color, kSingerColor);
}

TEST_F(CharacterTest, TheMissTintLastsUntilTheNextSingLongStartOrBeat) {
    enum Op { Sing, LongStart, LongEnd, Beat };
    const std::pair<Op, bool> cases[] = {{Sing, true}, {LongStart, true}, {Beat, true}, {LongEnd, false}};
    // A new singer for each operation, so each starts from the untinted colour and one restoring
    // call cannot hide another that fails to.
    for (auto [op, restores] : cases) {
        Character* singer = load("test-singer");
        EXPECT_EQ(singer->normalColor, kSingerColor);  // the template's colour, not white
        singer->MissNote(1);
        EXPECT_EQ(singer->spriteRenderer->color, kMissTint);
        switch (op) {
            case Sing: singer->Sing(2); break;
            case LongStart: singer->SingLongStart(2); break;
            case LongEnd: singer->SingLongEnd(2); break;
            case Beat: singer->Tick(100); break;
        }
        EXPECT_EQ(singer->spriteRenderer->color, restores ? kSingerColor : kMissTint) << int(op);
        GameObject::DestroyImmediate(singer->gameObject());
    }
}

TEST_F(CharacterTest, SpeedsFollowTheTempoAndAreWrittenOncePerChange) {
    Character* singer = load("test-singer");  // idle 0.5 s, factor 2; long clips 0.4 s and 0.8 s
    Animator& animator = *singer->animator;
    singer->Tick(100);  // a beat lasts 0.6 s
    EXPECT_TRUE(animator.IsTriggerSet("Idle"));
    // 1 / 0.6, about 1.67: the factor stretches the idle clip to count as 1 s of animation, which
    // is then fitted into one 0.6 s beat.
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleSpeed"), 0.5f * 2 / 0.6f);
    EXPECT_FLOAT_EQ(singer->idleSpeed, 0.5f * 2 / 0.6f);
    EXPECT_FLOAT_EQ(animator.GetFloat("SingLongSpeed0"), 0.4f / 0.6f);
    EXPECT_FLOAT_EQ(animator.GetFloat("SingLongSpeed1"), 0.8f / 0.6f);
    // Directions without a clip keep the controller's value.
    for (const char* name : {"SingLongSpeed2", "SingLongSpeed7"}) EXPECT_EQ(animator.GetFloat(name), 1.0f) << name;

    // The same tempo again writes nothing.
    animator.SetFloat("IdleSpeed", 42);
    animator.SetFloat("SingLongSpeed0", 42);
    // Idle is called directly here, so the unchanged-tempo check must hold on this path as well as
    // through Tick. The 42s are markers that any rewrite would replace.
    singer->Idle(100);
    EXPECT_EQ(animator.GetFloat("IdleSpeed"), 42.0f);
    EXPECT_EQ(animator.GetFloat("SingLongSpeed0"), 42.0f);

    // No tempo: the bob and the colour, but no speeds (nothing to divide the clips by).
    for (int tempo : {0, -90}) {
        // The earlier beats left Idle pending, as no frame has run. Without this reset the check
        // below would pass even if Tick set nothing.
        animator.ResetTrigger("Idle");
        singer->MissNote(0);
        singer->Tick(tempo);
        EXPECT_TRUE(animator.IsTriggerSet("Idle")) << tempo;
        EXPECT_EQ(singer->spriteRenderer->color, kSingerColor) << tempo;
        EXPECT_EQ(animator.GetFloat("IdleSpeed"), 42.0f) << tempo;
        // A tempo of zero or less is not remembered either, so the next positive tempo is still
        // compared with 100.
        EXPECT_EQ(singer->bpm, 100.0f) << tempo;
    }

    singer->Tick(120);
    // 120 bpm gives a 0.5 s beat, so the idle speed becomes 1 / 0.5 = 2 and the second long clip's
    // 0.8 / 0.5 = 1.6.
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleSpeed"), 0.5f * 2 / 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("SingLongSpeed1"), 0.8f / 0.5f);
}

TEST_F(CharacterTest, ANewControllerKeepsTheTempoSoItsSpeedsWaitForTheNextChange) {
    // The replacement borrows test-singer's idle clip, so the 0.5 s length still applies, and it
    // has no sing parameters at all. Its IdleSpeed default of 1 is what shows that nothing has
    // been written yet.
    test.writeContent("chars/other/other.controller", R"({
        "parameters": [{"name": "Idle", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1}],
        "defaultState": "Idle", "states": [{"name": "Idle", "clip": "chars/test-singer/idle", "speedParameter": "IdleSpeed"}]})");
    Character* singer = load("test-singer");
    singer->Tick(100);
    auto other = Resources::Load<AnimatorController>("chars/other/other");
    ASSERT_NE(other, nullptr);
    singer->ChangeAnimator(other);
    EXPECT_EQ(singer->animator->runtimeAnimatorController(), other);
    EXPECT_EQ(singer->bpm, 100.0f);
    singer->Tick(100);
    // The stored tempo is already 100, so this beat counts as no change and the new controller
    // keeps its default. The next one, at 150, has a 0.4 s beat and writes 2.5.
    EXPECT_EQ(singer->animator->GetFloat("IdleSpeed"), 1.0f);
    singer->Tick(150);
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 0.5f * 2 / 0.4f);
}

TEST_F(CharacterTest, HiddenCharactersStillReceiveEveryTrigger) {
    // Set before the load, so the character comes up with its renderer disabled. Hiding must stop
    // at the renderer: triggers and speeds still have to be written.
    GameConstants::ShowCharacters = 0;
    Character* singer = load("test-singer");
    EXPECT_FALSE(singer->spriteRenderer->enabled());
    singer->Sing(1);
    singer->Tick(100);
    EXPECT_EQ(stage_fixtures::SetTriggers(*singer->animator), (Triggers{"Idle", "Sing1"}));
    EXPECT_FLOAT_EQ(singer->animator->GetFloat("IdleSpeed"), 0.5f * 2 / 0.6f);

    GameConstants::ShowCharacters = 1;
    EXPECT_TRUE(load("test-singer")->spriteRenderer->enabled());
}

TEST_F(CharacterTest, WithoutASpriteRendererTriggersRunAndTheQueriesUseTheObjectsPosition) {
    Character* faceless = load("test-faceless");
    ASSERT_NE(faceless, nullptr);
    EXPECT_FALSE(faceless->spriteRenderer);
    faceless->transform().setPosition({2, 3, 0});
    faceless->MissNote(0);
    faceless->Sing(1);
    faceless->SingLongStart(2);
    faceless->Tick(100);
    EXPECT_EQ(stage_fixtures::SetTriggers(*faceless->animator), (Triggers{"Idle", "Sing1", "SingLongStart2", "MissNote0"}));
    faceless->SingLongEnd(2);
    EXPECT_EQ(stage_fixtures::SetTriggers(*faceless->animator), (Triggers{"Idle", "Sing1", "SingLongEnd2", "MissNote0"}));

    // With no renderer the order has nowhere to go: setting it does nothing and reading it back
    // gives 0.
    faceless->SetSortingOrder(7);
    EXPECT_EQ(faceless->GetSortingOrder(), 0);
    for (Vector3 p : {faceless->GetCenterPosition(), faceless->GetBottomPosition()}) EXPECT_EQ(p, Vector3(2, 3, 0));
    EXPECT_EQ(faceless->GetLeftPosition(), Vector3(1, 3, 0));  // the default side offset of 1
    EXPECT_EQ(faceless->GetRightPosition(), Vector3(3, 3, 0));
    EXPECT_EQ(faceless->GetFootPosition(), Vector3(2, 2, 0));
}

TEST_F(CharacterTest, AnchorsAndPlacementFollowTheSpriteAndTheFoot) {
    Character* singer = load("test-singer");
    // 2 wide and 4 tall, standing on its pivot at the bottom centre.
    singer->spriteRenderer->sprite = Sprite::Create(Texture::white(), Rect{0, 0, 1, 2}, {0.5f, 0}, 0.5f);
    singer->transform().setPosition({3, 0, 0});
    singer->transform().setLocalScale({-1, 1, 1});  // mirrored art: the bounds stay a box
    // Body at (0, 1): the sprite covers y 1..5 around x 3.
    EXPECT_EQ(singer->GetCenterPosition(), Vector3(3, 3, 0));
    // The sprite spans x 2 to 4, so the side anchors lie half a unit outside its edges, at 1.5 and
    // 4.5. Left stays the smaller x although the x scale is negative.
    EXPECT_EQ(singer->GetLeftPosition(), Vector3(1.5f, 3, 0));
    EXPECT_EQ(singer->GetRightPosition(), Vector3(4.5f, 3, 0));
    EXPECT_EQ(singer->GetBottomPosition(), Vector3(3, 1, 0));
    EXPECT_EQ(singer->GetFocusTransform(), GameObject::FindByPath("TestSinger/Focus"));
    EXPECT_EQ(singer->GetFocusScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(singer->GetSortingOrder(), 2);
    singer->SetSortingOrder(-4);
    EXPECT_EQ(singer->spriteRenderer->sortingOrder, -4);

    // The foot (0.5 below the root) lands on the point given.
    EXPECT_EQ(singer->GetFootPosition(), Vector3(3, -0.5f, 0));
    singer->SetPosition(-1, 2, 0.5f);
    EXPECT_EQ(singer->GetFootPosition(), Vector3(-1, 2, 0.5f));
    // The root ends up 0.5 above the requested point, because the foot hangs 0.5 below it and it
    // is the foot that is placed.
    EXPECT_EQ(singer->transform().position(), Vector3(-1, 2.5f, 0.5f));

    // Its renderer on its own object, no foot and no focus anchor.
    Character* lanes = load("test-lanes");
    lanes->transform().setPosition({-2, 1, 0});
    EXPECT_EQ(lanes->GetSortingOrder(), 1);
    EXPECT_EQ(lanes->GetFocusTransform(), nullptr);
    EXPECT_EQ(lanes->GetFocusScale(), Vector3(1, 1, 1));
    // Without a foot transform the root itself goes to the point.
    lanes->SetPosition(4, 4, 0);
    EXPECT_EQ(lanes->transform().position(), Vector3(4, 4, 0));
}

// References inside the template must be rebound to each copy. If both copies shared an animator
// or a foot, one singer's notes would move the other.
TEST_F(CharacterTest, TwoCopiesOfATemplateSingAlone) {
    Character* first = load("test-singer");
    Character* second = load("test-singer");
    ASSERT_NE(first->animator.get(), second->animator.get());
    EXPECT_EQ(first->animator->gameObject(), first->gameObject());
    EXPECT_EQ(second->footTranform->parent(), second->gameObject());
    first->MissNote(0);
    first->Tick(100);
    first->MissNote(1);
    EXPECT_EQ(stage_fixtures::SetTriggers(*first->animator), (Triggers{"Idle", "MissNote0", "MissNote1"}));
    EXPECT_TRUE(stage_fixtures::SetTriggers(*second->animator).empty());
    EXPECT_EQ(second->spriteRenderer->color, kSingerColor);
    // A tempo of 0 means no beat has arrived yet, so a singer's first positive tempo always
    // differs from it and writes the speeds.
    EXPECT_EQ(second->bpm, 0.0f);
}

TEST_F(CharacterTest, ABeatOfTheSongMakesTheSingerBobInItsAnimation) {
    Character* singer = load("test-singer");
    GameObject* body = singer->gameObject()->Find("Body");
    singer->Sing(0);
    test.step();
    // The body rests at a local y of 1, so any other height after one frame shows that the trigger
    // reached a playing clip.
    EXPECT_NE(body->transform().localPosition().y, 1.0f);  // the sing pose moves the body
    singer->Tick(100);
    test.frames(40);  // the pose ends; the idle bob plays at the tempo's speed
    AnimatorStateInfo state = singer->animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(state.name, "Idle");
    // The state's own multiplier is read here, not the parameter, which proves that IdleSpeed
    // really drives the playing Idle state.
    EXPECT_FLOAT_EQ(state.speedMultiplier, 0.5f * 2 / 0.6f);
}

}  // namespace
