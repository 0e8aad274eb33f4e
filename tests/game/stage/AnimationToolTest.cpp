/*
 * Sends AnimationTool the events an animation clip would raise and checks what reaches the running
 * game, the stage's characters, the music and the log. Most tests call loadStage first, which
 * builds a game on the fixture stage and then creates the tool on an object of its own. They then
 * go through send, so the handler is found by its function name as it would be for a clip. One
 * test leaves the game out to see what the same events do without it.
 */
#include "game/stage/AnimationTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/GameFixture.h"
#include "LogCapture.h"
#include "StageFixtures.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "game/GameStatic.h"
#include "game/core/AudioManager2.h"
#include "game/stage/MapData.h"

using game::AnimationTool;
using game_test::chartOf;

namespace {

class AnimationToolTest : public game_test::GameFixture {
protected:
    // "Game" on the fixture stage, with an object that carries the bridge as a clip's would.
    void loadStage(bool withCompanion = true) {
        stage_fixtures::Use();
        load(chartOf({{{30, 0}}}), 40, "fx", [&] {
            // A failed ASSERT here returns from the lambda only, so loadStage itself would carry
            // on with stage still null.
            engine::GameObject* root = stage_fixtures::Instantiate("maps/test-stage");
            ASSERT_NE(root, nullptr);
            stage = root->GetComponent<game::MapData>();
            // Clears the stage's reference before the game is given the stage, so the game never
            // sees a companion through it.
            if (!withCompanion) stage->girlfriend = nullptr;
            game->mapData = stage;
        });
        tool = engine::GameObject::Create("Curtain")->AddComponent<AnimationTool>();
    }
    // The value and the asset travel in one event, and each handler reads the one it needs. The
    // ASSERT also fails when no receiver takes the function, so a misspelt name cannot pass
    // unnoticed.
    void send(const std::string& function, int value = 0, const std::string& asset = "") {
        engine::AnimationEvent event;
        event.function = function;
        event.intParameter = value;
        event.objectReference = asset;
        ASSERT_TRUE(engine::AnimationEvents::Send(*tool->gameObject(), event));
    }
    game::MapData* stage = nullptr;
    AnimationTool* tool = nullptr;
};

TEST_F(AnimationToolTest, FocusTurnsToTheCharacterNamedByTheNumber) {
    loadStage();
    struct Case {
        int which;
        const char* expected;
    };
    // Only 0 and 1 pick out a character of their own. Any other number, negative or too large,
    // falls to the opponent, which 2, -1 and 7 cover.
    for (const Case& c : std::vector<Case>{{0, "girlfriend"}, {1, "player"}, {2, "opponent"}, {-1, "opponent"}, {7, "opponent"}}) {
        SCOPED_TRACE(c.which);
        // Both fields are set to wrong values before each event. Three cases in a row expect the
        // opponent, so a leftover focus would otherwise pass for a fresh one.
        game->focusedCharacter = nullptr;
        game->idleFocusTimer = 3;
        send("FocusCharacter", c.which);
        // Held as a std::string because == between two const char pointers would compare
        // addresses, not text.
        const std::string name = c.expected;
        game::Character* expected = name == "girlfriend" ? stage->girlfriend.get()
                                    : name == "player"   ? stage->player.get()
                                                         : stage->opponent.get();
        EXPECT_EQ(game->focusedCharacter.get(), expected);
        EXPECT_EQ(game->idleFocusTimer, 0.0f);
    }
}

TEST_F(AnimationToolTest, FocusOnAMissingCompanionTurnsToTheCentre) {
    loadStage(false);
    // Focus is put on the player first, so that the empty focus afterwards comes from the second
    // event and is not just the starting state.
    send("FocusCharacter", 1);
    ASSERT_TRUE(game->focusedCharacter);
    send("FocusCharacter", 0);
    EXPECT_FALSE(game->focusedCharacter);
}

TEST_F(AnimationToolTest, ACharacterTakesTheControllerTheClipNames) {
    loadStage();
    engine::Animator* animator = stage->player->animator.get();
    // The parameters tell which controller is in place: the player's first one has IdleSpeed,
    // while the test-lanes one lacks it and has MissNote3.
    ASSERT_TRUE(animator->HasParameter("IdleSpeed"));
    testing_support::LogCapture log;
    send("ChangeMyPlayer", 0, "chars/test-lanes/nothing-here");
    EXPECT_TRUE(animator->HasParameter("IdleSpeed")) << "a path that does not load changes nothing";
    EXPECT_TRUE(log.contains("does not load", engine::LogLevel::Error));
    send("ChangeMyPlayer", 0, "chars/test-lanes/test-lanes");
    EXPECT_FALSE(animator->HasParameter("IdleSpeed"));
    EXPECT_TRUE(animator->HasParameter("MissNote3"));
    EXPECT_TRUE(log.contains("Change my player"));
    send("ChangeOpponentPlayer", 0, "chars/test-singer/test-singer");
    EXPECT_TRUE(stage->opponent->animator->HasParameter("IdleSpeed"));
    EXPECT_TRUE(log.contains("ChangeOpponentPlayer"));
}

TEST_F(AnimationToolTest, WithoutARunningSongOnlyTheLogLineIsWritten) {
    stage_fixtures::Use();
    tool = engine::GameObject::Create("Curtain")->AddComponent<AnimationTool>();
    // A character that belongs to no running game. Its animator must keep IdleSpeed, which it
    // would lose if an event swapped in the test-lanes controller.
    engine::GameObject* loose = stage_fixtures::Instantiate("chars/test-singer");
    ASSERT_NE(loose, nullptr);
    testing_support::LogCapture log;
    for (const char* op : {"ChangeMyPlayer", "ChangeOpponentPlayer", "ChangeGirlfriendPlayer"})
        send(op, 0, "chars/test-lanes/test-lanes");
    // With no game there is no focus to inspect; the event must still be delivered and log no
    // error.
    send("FocusCharacter", 1);
    EXPECT_TRUE(log.contains("Change my player"));
    EXPECT_TRUE(log.contains("ChangeGirlfriendPlayer"));
    EXPECT_TRUE(loose->GetComponent<engine::Animator>()->HasParameter("IdleSpeed"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AnimationToolTest, BackgroundMusicPlaysStaysAndStops) {
    loadStage();
    game->SkipAnimation();  // the stage's opening stops the music when it hands over
    game::AudioManager2* audio = game::AudioManager2::Instance();
    ASSERT_NE(audio, nullptr);
    send("PlayBGMusic", 0, "Audio/zandoMenu");
    test.frames(40);
    auto playing = audio->GetBgmClip();
    ASSERT_TRUE(playing);
    ASSERT_TRUE(audio->bgm()->isPlaying());
    const float position = audio->bgm()->time();
    send("PlayBGMusic", 0, "Audio/zandoMenu");
    test.frames(40);
    EXPECT_EQ(audio->GetBgmClip(), playing);
    // Both waits are 40 frames long, so a clip that had restarted would stand near the old
    // position again and could not be half a second past it.
    EXPECT_GT(audio->bgm()->time(), position + 0.5f) << "the same clip goes on, not from its start";
    // Sent without an asset name, the same event stops the music.
    send("PlayBGMusic");
    test.frames(5);
    EXPECT_FALSE(audio->bgm()->isPlaying());
}

}  // namespace
