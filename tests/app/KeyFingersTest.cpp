// The keyboard as fingers: D, F, J and K land touches on the four lanes at the hit line, held
// while the key is, so a long tile can be held on one key while another lane is tapped.
#include "app/KeyFingers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../game/play/GameFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

using game_test::chartOf;

namespace {

class KeyFingersTest : public game_test::GameFixture {
protected:
    engine::ScriptedInput& keys() { return engine::InputState::get().script(); }
};

TEST_F(KeyFingersTest, ALongTileHeldOnOneKeyWhileAnotherLaneIsTappedScoresBoth) {
    app::installKeyFingers();
    // A long tile in the first lane for 1 s, and a short one in the second halfway through it.
    load(chartOf({{{1.0f, 0, true, 1.0f}}, {{1.5f, 1, true}}}));
    game::BoxBase* longTile = nullptr;
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 1 && (longTile = spawned()[0])->worldY() <= hitY() + 0.1f; }, 6));
    ASSERT_TRUE(longTile->IsLongNote());
    keys().key("d", int(std::ceil(longTile->sizeY / game->noteSpeed * 60)) + 6);
    test.step(game_test::kFrame);
    EXPECT_EQ(engine::Input::touchCount(), 1) << "the key is one finger";
    EXPECT_TRUE(longTile->isTouched);
    game::BoxBase* shortTile = nullptr;
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 2 && (shortTile = spawned()[1])->worldY() <= hitY() + 0.1f; }, 3));
    ASSERT_FALSE(shortTile->IsLongNote());
    keys().key("f");
    test.step(game_test::kFrame);
    EXPECT_EQ(engine::Input::touchCount(), 2) << "two keys, two fingers";
    EXPECT_TRUE(shortTile->isTouched);
    ASSERT_TRUE(stepUntil([&] { return !keys().pending(); }, 3));
    test.frames(30);
    EXPECT_EQ(game->misses, 0);
    EXPECT_EQ(engine::Input::touchCount(), 0) << "the fingers lift with the keys";
    // The short tile's point and the long tile's held units, each with its rating bonus.
    const int heldUnits = int(std::ceil(longTile->sizeY / game::GameConstants::TileUnit()));
    EXPECT_GE(game->score, 1 + heldUnits) << "both tiles scored";
}

TEST_F(KeyFingersTest, OutsideASongOrWhileTypingTheKeysTouchNothing) {
    app::installKeyFingers();
    keys().key("j", 3);
    test.step(game_test::kFrame);
    EXPECT_EQ(engine::Input::touchCount(), 0) << "no song, no lanes";
    load(chartOf({{{3.0f, 0, true}}}));
    engine::InputState::get().requestTextInput(true);
    keys().key("k", 3);
    test.step(game_test::kFrame);
    EXPECT_EQ(engine::Input::touchCount(), 0) << "a typed k is a letter";
    engine::InputState::get().requestTextInput(false);
}

}  // namespace
