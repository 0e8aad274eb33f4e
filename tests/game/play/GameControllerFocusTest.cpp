#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"

using game::BoxBase;
using game::Character;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;

namespace {

class GameControllerFocusTest : public GameFixture {
protected:
    Character* player() const { return game->mapData->player.get(); }
    Character* opponent() const { return game->mapData->opponent.get(); }
    float rootX() const { return game->stageRoot->transform().position().x; }
    // A stage whose singers stand left and right of the middle, under the root the focus moves.
    void loadOnStage(const std::string& chart, double seconds) {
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
            game->mapData = stage;
            game->stageRoot = root;
        });
    }
};

TEST_F(GameControllerFocusTest, WithoutHitsTheViewSwapsBetweenTheSingersEveryFourBeats) {
    loadOnStage(chartOf({{{60, 0}}}, -1, 120), 80);
    ASSERT_TRUE(game->mapData && player() && opponent() && game->stageRoot);
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    ASSERT_FLOAT_EQ(game->idleFocusPeriod, 2.0f);
    std::vector<std::pair<double, Character*>> swaps;
    const double began = now();
    Character* last = game->focusedCharacter.get();
    for (int i = 0; i < 60 * 8; ++i) {
        test.step(kFrame);
        if (game->focusedCharacter.get() != last) {
            last = game->focusedCharacter.get();
            swaps.emplace_back(now() - began, last);
        }
        // A hit in the middle of the fourth stretch makes it wait again.
        if (i == 60 * 5) game->TruePressButton(false);
    }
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
    struct Case {
        const char* name;
        Character* who;
    };
    for (const Case& c : std::vector<Case>{{"player", player()}, {"opponent", opponent()}}) {
        SCOPED_TRACE(c.name);
        game->idleFocusTimer = 1;
        game->FocusCharacter(c.who);
        EXPECT_EQ(game->idleFocusTimer, 0.0f);
        test.frames(40);
        const bool isPlayer = c.who == player();
        float centre = (isPlayer ? c.who->GetLeftPosition() : c.who->GetRightPosition()).x;
        if (const auto* focus = c.who->GetFocusTransform()) centre = focus->transform().position().x;
        EXPECT_NEAR(centre, 0, 1e-3) << "the framed point ends in the middle";
    }
    game->FocusCharacter(nullptr);
    test.frames(40);
    EXPECT_NEAR(rootX(), 0, 1e-4);
    EXPECT_EQ(game->focusedCharacter.get(), nullptr);
}

TEST_F(GameControllerFocusTest, TheFirstTileTurnsTheViewToTheNextSideAndTwoUntouchedTilesMuteTheVocals) {
    game::GameController::notDie = true;
    // A player's tile, then the opponent's well above it: the view turns to the opponent as the
    // first one reaches the line. The next player's tile comes too soon to turn it back.
    loadOnStage(chartOf({{{1.0f, 0, true}}, {{1.5f, 1, false}}, {{1.6f, 2, true}}, {{1.7f, 3, true}}}), 10);
    ASSERT_TRUE(game->mapData && player() && opponent());
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4; }, 5));
    std::vector<BoxBase*> boxes = spawned();
    ASSERT_TRUE(stepUntil([&] { return boxes[0]->focusHandled; }, 5));
    EXPECT_EQ(game->focusedCharacter.get(), opponent()) << "the side of the tile after it";
    EXPECT_TRUE(game->focusOnOpponent);
    ASSERT_TRUE(stepUntil([&] { return boxes[2]->focusHandled; }, 5));
    EXPECT_EQ(game->focusedCharacter.get(), opponent()) << "within a second of the last turn";
    engine::AudioSource* vocals = game->musicController->musicPlayer->voiceAudioSource.get();
    ASSERT_NE(vocals, nullptr);
    EXPECT_FLOAT_EQ(vocals->volume(), 1.0f) << "the opponent's tile before it played itself";
    ASSERT_TRUE(stepUntil([&] { return boxes[3]->focusHandled; }, 5));
    EXPECT_FLOAT_EQ(vocals->volume(), 0.0f) << "two player's tiles untouched in a row";
}

}  // namespace
