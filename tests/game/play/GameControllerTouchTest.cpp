#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera2D.h"
#include "game/ingame/HealthBar.h"
#include "game/play/GameController.h"

using game::BonusState;
using game::BoxBase;
using game::GameConstants;
using game::GameState;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;
using game_test::TileSpec;

namespace {

// Tiles 0 and 1 are short ones in lane 0, tile 2 a short one in lane 1, tile 3 a long one in
// lane 2; lane 3 never has a tile. The song stands still (the tutorial's pause), so each case
// puts its tiles where it wants them and touches the screen as a player does.
class GameControllerTouchTest : public GameFixture {
protected:
    void loadStill() {
        load(chartOf({{{1.0f, 0, true}}, {{1.1f, 0, true}}, {{1.2f, 1, true}}, {{1.3f, 2, true, 0.6f}}}), 20);
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4 && playing(); }, 5));
        game->PauseTutorial();
        ASSERT_EQ(game->state, GameState::PAUSE_TUTORIAL);
        tiles = spawned();
        ASSERT_EQ(tiles.size(), 4u);
        ASSERT_TRUE(tiles[3]->IsLongNote());
        ASSERT_FALSE(tiles[0]->IsLongNote());
        for (BoxBase* tile : tiles) placeAt(*tile, hitY() + 30);  // out of reach until a case needs it
    }
    float laneX(int lane) const { return game->lanePoints[size_t(lane)]->transform().position().x; }
    engine::Vector3 at(int lane, float dy) const { return {laneX(lane), hitY() + dy, 0}; }
    int health() const { return game->healthBar ? game->healthBar->health : 0; }

    std::vector<BoxBase*> tiles;
};

TEST_F(GameControllerTouchTest, ATapHitsTheLowestTileOfItsLaneOrIsAWrongTapInThePressBand) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, float>> placed;  // tile, its anchor's distance above the line
        int lane;
        float dx;          // the touch's offset from the lane's centre
        float dy;          // the touch's height above the line
        int hit;           // the tile hit, -1 none
        bool wrongTap;
        BonusState rating;
    };
    const std::vector<Case> cases = {
        {"tile on the line, touch far above it", {{2, 0.0f}}, 1, 0, 6, 2, false, BonusState::PERFECT},
        {"touch at the lane's edge", {{2, 0.0f}}, 1, 0.78f, 0, 2, false, BonusState::PERFECT},
        {"two tiles across the line: the lower one", {{1, -0.5f}, {0, 0.3f}}, 0, 0, 0, 1, false, BonusState::PERFECT},
        {"tile below the line within its height", {{2, -1.5f}}, 1, 0, 0, 2, false, BonusState::GOOD},
        {"empty lane in the band", {{2, 0.0f}}, 3, 0, 0.9f, -1, true, BonusState::BAD},
        {"empty lane above the band", {{2, 0.0f}}, 3, 0, 1.2f, -1, false, BonusState::BAD},
        {"another lane's tile is not hit", {{2, 0.0f}}, 0, 0, -0.5f, -1, true, BonusState::BAD},
        {"tile just over the line's band, within the wide band", {{2, 0.9f}}, 1, 0, 0, 2, false, BonusState::PERFECT},
        {"wide lane margin", {{2, 0.9f}}, 1, 1.0f, 0, 2, false, BonusState::PERFECT},
        {"tile above both bands", {{2, 2.5f}}, 1, 0, 0, -1, true, BonusState::BAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadStill();
        ASSERT_NE(game->healthBar.get(), nullptr);
        // The wide band follows the note speed; the cases assume the base speed's band of 1.
        ASSERT_NEAR(game->noteSpeed, GameConstants::BaseSpeed, 1e-3);
        for (auto [tile, dy] : c.placed) placeAt(*tiles[size_t(tile)], hitY() + dy);
        game->combo = 5;
        const int healthBefore = health();
        int missEvents = 0, touchEvents = 0;
        game->onMissOrWrongTapBox.add([&](BoxBase*) { ++missEvents; });
        game->onTouchBox.add([&](BoxBase*) { ++touchEvents; });
        engine::Vector3 p = at(c.lane, c.dy);
        p.x += c.dx;
        engine::InputState::get().script().tapWorld(p);
        test.frames(3);
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_EQ(tiles[i]->isTouched, int(i) == c.hit) << "tile " << i;
        EXPECT_EQ(touchEvents, c.hit >= 0 ? 1 : 0);
        EXPECT_EQ(game->misses, 0) << "a wrong tap is no miss";
        if (c.hit >= 0) {
            EXPECT_EQ(tiles[size_t(c.hit)]->touchState, c.rating);
            EXPECT_TRUE(tiles[size_t(c.hit)]->isEnded);
            EXPECT_EQ(game->combo, c.rating == BonusState::PERFECT ? 6 : 0);
            EXPECT_GT(game->score, 0);
            EXPECT_GE(health(), healthBefore);
        } else if (c.wrongTap) {
            EXPECT_EQ(missEvents, 1);
            EXPECT_EQ(game->combo, 0);
            EXPECT_LT(health(), healthBefore);
            EXPECT_EQ(game->score, 0);
        } else {
            EXPECT_EQ(missEvents, 0);
            EXPECT_EQ(game->combo, 5);
            EXPECT_EQ(health(), healthBefore);
        }
        EXPECT_TRUE(game->heldBoxes.empty()) << "the finger has lifted";
    }
}

TEST_F(GameControllerTouchTest, ALongTileIsHeldWhileAFingerStaysInItsLaneAndScoredWhenItLeaves) {
    struct Case {
        std::string name;
        bool slideAway;  // the finger slides to another lane instead of lifting
    };
    for (const Case& c : std::vector<Case>{{"lift", false}, {"slide out of the lane", true}}) {
        SCOPED_TRACE(c.name);
        loadStill();
        BoxBase& tile = *tiles[3];
        placeAt(tile, hitY() - 0.2f);
        engine::Camera2D* camera = game->gameCamera.get();
        ASSERT_NE(camera, nullptr);
        const engine::Vector2 down = camera->WorldToScreenPoint(at(2, 0)).xy();
        auto& script = engine::InputState::get().script();
        if (c.slideAway) {
            script.drag(down, camera->WorldToScreenPoint(at(3, 0)).xy(), 10);
        } else {
            script.hold(down, 10);
        }
        test.frames(2);
        EXPECT_TRUE(tile.isTouched);
        EXPECT_TRUE(tile.isHolding);
        EXPECT_FALSE(tile.isEnded);
        EXPECT_EQ(game->score, 0) << "a hold scores when it ends";
        ASSERT_EQ(game->heldBoxes.size(), 1u);
        EXPECT_EQ(game->heldBoxes[0].get(), tile.gameObject());
        if (c.slideAway) {
            // Halfway the finger is past the lane's edge and the hold is over at once.
            test.frames(5);
            EXPECT_TRUE(tile.isEnded);
        } else {
            test.frames(5);
            EXPECT_FALSE(tile.isEnded) << "still held";
        }
        test.frames(8);
        EXPECT_TRUE(tile.isEnded);
        EXPECT_GT(game->score, 0);
        EXPECT_EQ(game->misses, 0);
        EXPECT_TRUE(game->heldBoxes.empty());
        // A finger that comes back finds the ended tile no more.
        script.tapWorld(at(2, 0));
        const int scoreAfter = game->score;
        test.frames(3);
        EXPECT_EQ(game->score, scoreAfter);
    }
}

TEST_F(GameControllerTouchTest, LiftingAnyFingerInTheLaneEndsTheHoldOfItsLongTile) {
    loadStill();
    BoxBase& tile = *tiles[3];
    placeAt(tile, hitY() - 0.2f);
    auto& script = engine::InputState::get().script();
    script.holdWorld(at(2, 0), 20);
    script.holdWorld(at(2, 3), 3, 4);  // a second finger in the same lane, lifted early
    test.frames(3);
    EXPECT_TRUE(tile.isHolding);
    EXPECT_FALSE(tile.isEnded);
    test.frames(6);
    EXPECT_TRUE(tile.isEnded);
    EXPECT_GT(game->score, 0);
}

}  // namespace
