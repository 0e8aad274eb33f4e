/*
 * Checks which singer the view is turned to and how that is done: the stage root slides sideways
 * until the chosen character is in the middle. Three things drive the focus here: an idle timer
 * that swaps sides when no hit comes, direct calls to FocusCharacter, and tiles that reach the
 * line, which also decide whether the vocals are heard. Tests load a chart together with a small
 * stage of three singers, step frames until a tile's focusHandled is set, and then read
 * focusedCharacter, the root's position or the vocal volume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "engine/input/InputState.h"

using game::BoxBase;
using game::Character;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;

namespace {

class GameControllerFocusTest : public GameFixture {
protected:
    // Reads the stage through game->mapData on each call, so a stage must be loaded first.
    Character* player() const { return game->mapData->player.get(); }
    Character* opponent() const { return game->mapData->opponent.get(); }
    float rootX() const { return game->stageRoot->transform().position().x; }
    // A stage whose singers stand left and right of the middle, under the root the focus moves.
    void loadOnStage(const std::string& chart, double seconds) {
        // The stage is built in a callback given to the fixture's load, which lets the fixture
        // choose the moment. The callback writes to game, so the controller has to exist when it
        // runs.
        load(chart, seconds, "fx", [&] {
            engine::GameObject* root = engine::GameObject::Create("FocusStage");
            auto* stage = root->AddComponent<game::MapData>();
            auto singer = [&](const char* name, float x) {
                engine::GameObject* o = engine::GameObject::Create(name, root);
                o->transform().setPosition({x, 1, 0});
                return o->AddComponent<Character>();
            };
            stage->player = singer("player", 3);
            stage->opponent = singer("opponent", -3);
            stage->girlfriend = singer("companion", 0.5f);
            game->mapData = stage;
            game->stageRoot = root;
        });
    }
};

TEST_F(GameControllerFocusTest, WithoutHitsTheViewSwapsBetweenTheSingersEveryFourBeats) {
    // Four beats at 120 a minute last 4 * 60 / 120 = 2 s, the period asserted below. The single
    // tile at 60 s is far beyond the eight seconds watched, so no tile turns the view.
    loadOnStage(chartOf({{{60, 0}}}, -1, 120), 80);
    ASSERT_TRUE(game->mapData && player() && opponent() && game->stageRoot);
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    ASSERT_FLOAT_EQ(game->idleFocusPeriod, 2.0f);
    std::vector<std::pair<double, Character*>> swaps;
    const double began = now();
    Character* last = game->focusedCharacter.get();
    for (int i = 0; i < 60 * 8; ++i) {
        test.step(kFrame);
        // Stores the time since play began and the new character whenever the focus differs from
        // the frame before.
        if (game->focusedCharacter.get() != last) {
            last = game->focusedCharacter.get();
            swaps.emplace_back(now() - began, last);
        }
        // A hit in the middle of the fourth stretch makes it wait again.
        if (i == 60 * 5) game->TruePressButton(false);
    }
    // Swaps come at 2 and 4 s. The hit at 5 s restarts the wait, so the one due at 6 s moves to 7
    // s, and the next, at 9 s, falls outside the eight seconds.
    ASSERT_EQ(swaps.size(), 3u);
    EXPECT_NEAR(swaps[0].first, 2.0, 3 * kFrame) << "a frame late at most: the period must be passed";
    EXPECT_EQ(swaps[0].second, player()) << "from the centre to the player";
    EXPECT_NEAR(swaps[1].first, 4.0, 3 * kFrame);
    EXPECT_EQ(swaps[1].second, opponent());
    EXPECT_NEAR(swaps[2].first, 7.0, 3 * kFrame) << "two seconds after the hit at five";
    EXPECT_EQ(swaps[2].second, player());
}

TEST_F(GameControllerFocusTest, FocusMovesTheStageRootSoTheCharacterStandsInTheMiddle) {
    loadOnStage(chartOf({{{60, 0}}}), 80);
    ASSERT_TRUE(game->mapData && player() && opponent() && game->stageRoot);
    Character* companion = game->mapData->girlfriend.get();
    ASSERT_NE(companion, nullptr);
    struct Case {
        const char* name;
        Character* who;
        bool leftEdge;  // only the player is framed by its left edge point
    };
    for (const Case& c : std::vector<Case>{{"player", player(), true}, {"opponent", opponent(), false},
                                           {"companion", companion, false}}) {
        SCOPED_TRACE(c.name);
        // These two checks guard the case itself: without a focus transform the edge points decide
        // the framing, and if both edges had the same x, framing by the wrong one would pass
        // unnoticed.
        ASSERT_EQ(c.who->GetFocusTransform(), nullptr);
        ASSERT_NE(c.who->GetLeftPosition().x, c.who->GetRightPosition().x);
        // Set to a nonzero value so that the reset made by FocusCharacter can be seen.
        game->idleFocusTimer = 1;
        game->FocusCharacter(c.who);
        EXPECT_EQ(game->idleFocusTimer, 0.0f);
        // 40 frames are about two thirds of a second, longer than the half second a move takes.
        test.frames(40);
        const float framed = (c.leftEdge ? c.who->GetLeftPosition() : c.who->GetRightPosition()).x;
        EXPECT_NEAR(framed, 0, 1e-3) << "the framed point ends in the middle";
        EXPECT_NEAR(game->stageRoot->transform().position().y, 0, 1e-4) << "no focus point: the root's y goes to 0";
    }
    // A null character means the centre: the root returns to x = 0 and no one is focused.
    game->FocusCharacter(nullptr);
    test.frames(40);
    EXPECT_NEAR(rootX(), 0, 1e-4);
    EXPECT_EQ(game->focusedCharacter.get(), nullptr);

    // A move to the centre stops a focus move under way, so the two never pull the root apart.
    game->FocusCharacter(opponent());
    game->FocusCharacter(nullptr);
    // 31 frames reach just past half a second, so a leftover move would have shown itself on the
    // way.
    for (int i = 0; i < 31; ++i) {
        test.step(kFrame);
        ASSERT_NEAR(rootX(), 0, 1e-4) << "frame " << i;
    }
    EXPECT_FALSE(engine::Tweens::isTweening(game->stageRoot.get())) << "nothing moves after half a second";
}

TEST_F(GameControllerFocusTest, TheFirstTileTurnsTheViewToTheSideOfTheTileAfterItOrItsOwn) {
    struct Case {
        const char* name;
        std::vector<std::vector<game_test::TileSpec>> rows;
        bool opponentFocused;
    };
    // With two tiles the second one's side decides, so the expected focus is the opposite of the
    // first tile's side. A lone tile has no follower and its own side counts.
    const std::vector<Case> cases = {
        {"player then opponent", {{{1.0f, 0, true}}, {{1.5f, 1, false}}}, true},
        {"opponent then player", {{{1.0f, 0, false}}, {{1.5f, 1, true}}}, false},
        {"a lone player's tile", {{{1.0f, 0, true}}}, false},
        {"a lone opponent's tile", {{{1.0f, 0, false}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameController::notDie = true;
        loadOnStage(chartOf(c.rows), 10);
        // Waits until the whole chart has spawned, so the following tile exists when the first one
        // is handled.
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == int(c.rows.size()); }, 5));
        BoxBase* first = spawned().front();
        ASSERT_TRUE(stepUntil([&] { return first->focusHandled; }, 5));
        EXPECT_EQ(game->focusOnOpponent, c.opponentFocused);
        EXPECT_EQ(game->focusedCharacter.get(), c.opponentFocused ? opponent() : player());
    }
}

TEST_F(GameControllerFocusTest, TheViewWaitsOutTheIntervalAndTwoUntouchedTilesMuteTheVocalsUntilAHit) {
    game::GameController::notDie = true;
    // A player's tile, then the opponent's well above it: the view turns to the opponent as the
    // first one reaches the line. The next player's tiles come too soon to turn it back; the
    // last one, tapped, comes after the interval.
    loadOnStage(chartOf({{{1.0f, 0, true}}, {{1.5f, 1, false}}, {{1.6f, 2, true}}, {{1.7f, 3, true}}, {{2.8f, 0, true}}}),
                10);
    ASSERT_TRUE(game->mapData && player() && opponent());
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 5; }, 5));
    // The boxes are in chart order, so the indexes below match the rows: 0, 2, 3 and 4 are the
    // player's and 1 is the opponent's.
    std::vector<BoxBase*> boxes = spawned();
    ASSERT_TRUE(stepUntil([&] { return boxes[0]->focusHandled; }, 5));
    EXPECT_EQ(game->focusedCharacter.get(), opponent()) << "the side of the tile after it";
    EXPECT_TRUE(game->focusOnOpponent);
    // This tile is due at 1.6 s, about 0.6 s after the turn at 1.0 s, so the view stays where it
    // is.
    ASSERT_TRUE(stepUntil([&] { return boxes[2]->focusHandled; }, 5));
    EXPECT_EQ(game->focusedCharacter.get(), opponent()) << "within a second of the last turn";
    engine::AudioSource* vocals = game->musicController->musicPlayer->voiceAudioSource.get();
    ASSERT_NE(vocals, nullptr);
    // The player's tiles 0 and 2 both went untouched, but tile 1 came between them, so the run of
    // misses stands at one and the vocals stay on.
    EXPECT_FLOAT_EQ(vocals->volume(), 1.0f) << "the opponent's tile before it played itself";
    ASSERT_TRUE(stepUntil([&] { return boxes[3]->focusHandled; }, 5));
    // Tile 3 follows tile 2 directly, which makes two in a row and silences the vocals.
    EXPECT_FLOAT_EQ(vocals->volume(), 0.0f) << "two player's tiles untouched in a row";
    EXPECT_EQ(game->focusedCharacter.get(), opponent());

    BoxBase& last = *boxes[4];
    // Waits until the tile is just above the line, so that the tap lands close enough to count as
    // a hit.
    ASSERT_TRUE(stepUntil([&] { return last.worldY() <= hitY() + 0.3f; }, 5));
    EXPECT_FLOAT_EQ(vocals->volume(), 0.0f) << "silent until a hit";
    // The last tile is in lane 0, so the tap takes its x from that lane's point.
    const float laneX = game->lanePoints[0]->transform().position().x;
    engine::InputState::get().script().tapWorld({laneX, hitY(), 0});
    test.frames(2);
    ASSERT_TRUE(last.isTouched);
    EXPECT_FLOAT_EQ(vocals->volume(), 1.0f);
    // The tile at 2.8 s comes about 1.8 s after the last turn, past the one-second interval.
    // Nothing follows it, so its own side, the player's, is taken.
    ASSERT_TRUE(stepUntil([&] { return last.focusHandled; }, 2));
    EXPECT_EQ(game->focusedCharacter.get(), player()) << "past the interval the view catches up";
    EXPECT_FLOAT_EQ(vocals->volume(), 1.0f) << "a hit tile mutes nothing";
}

}  // namespace
