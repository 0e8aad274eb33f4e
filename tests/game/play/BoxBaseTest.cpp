/*
 * Checks how a falling tile is rated, scored, held, released and missed, and how that feeds the
 * score, combo, health and accuracy kept by the game controller. Where exact distances matter, a
 * test loads a small chart, waits for its tiles, pauses, moves a tile relative to the hit line and
 * then calls touchedBox, longTouchedBox and touchEnd in that order; the tests about misses and
 * accuracy let the tiles fall. Boosts, difficulty and the debug switch sit in statics or a shared
 * level model, so the tests that set them put them back afterwards.
 */
#include "game/play/BoxBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/HealthBar.h"
#include "game/play/LevelController.h"

using game::BonusState;
using game::BoxBase;
using game::GameConstants;
using game::GameState;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;

namespace {

class BoxBaseTest : public GameFixture {
protected:
    // A song whose first tiles are on screen and the clocks stopped, so a test can place and
    // hit them by hand.
    void loadStill(const std::vector<std::vector<game_test::TileSpec>>& rows) {
        load(chartOf(rows), 10);
        // Tiles are summed over the rows because a row can hold several. Pausing before
        // spawnedCount reaches this total would leave later tiles unspawned and lastSpawnedBox
        // pointing at an earlier one.
        int tiles = 0;
        for (const auto& row : rows) tiles += int(row.size());
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == tiles; }, 5));
        game->state = GameState::PAUSE;
    }
    // The level model the menus make, for the difficulty and the boosts.
    game::LevelController& levelModel() {
        // Created just when no instance exists, so repeated calls change the same object. Adding
        // the component has to set Instance, because the return below dereferences it.
        if (!game::LevelController::Instance) {
            engine::GameObject* object = engine::GameObject::Create("LevelController");
            object->AddComponent<game::LevelController>();
        }
        return *game::LevelController::Instance;
    }
};

TEST_F(BoxBaseTest, RatingsFollowTheDistanceFromTheHitLine) {
    loadStill({{{2.0f, 0}}});
    BoxBase& box = *game->lastSpawnedBox;
    struct Case {
        float offset;
        BonusState rating;
    };
    // The limits are inclusive and apply on both sides of the line: 1.0 away is still PERFECT, 2.0
    // is GOOD and 4.0 is COOL, while a hundredth past 1 or 4 drops the tile to the next rating.
    for (const Case& c : std::vector<Case>{{0, BonusState::PERFECT}, {1.0f, BonusState::PERFECT}, {-1.0f, BonusState::PERFECT},
                                           {1.01f, BonusState::GOOD}, {-2.0f, BonusState::GOOD}, {4.0f, BonusState::COOL},
                                           {-4.0f, BonusState::COOL}, {4.01f, BonusState::BAD}}) {
        SCOPED_TRACE(c.offset);
        placeAt(box, hitY() + c.offset);
        EXPECT_EQ(game->GetTouchState(box), c.rating);
    }
}

TEST_F(BoxBaseTest, ShortTilePointsFollowRatingDifficultyAndBoost) {
    struct Case {
        const char* name;
        float offset;  // from the hit line at the hit
        game::Difficulty difficulty;
        bool slow, fast;
        int points;
    };
    // Points are the tile's length share (1 for a short tile) plus a rating bonus plus a
    // difficulty bonus, then multiplied by the boost and truncated. BAD on normal gives 1 + 0 + 1
    // = 2; GOOD on hard gives 5, which the slow rate turns into 4 and the fast rate into 10.
    const std::vector<Case> cases = {
        {"GOOD on hard, slowed", 1.5f, game::Difficulty::hard, true, false, 4},   // (int)(0.8 * 5)
        {"GOOD on hard, fast", 1.5f, game::Difficulty::hard, false, true, 10},    // 2 * 5
        {"GOOD on hard", 1.5f, game::Difficulty::hard, false, false, 5},
        {"COOL on easy", -3.0f, game::Difficulty::easy, false, false, 2},
        {"BAD on normal", 5.0f, game::Difficulty::normal, false, false, 2},
        {"first PERFECT on normal", 0.2f, game::Difficulty::normal, false, false, 5},  // combo 1 + 2, +1, +1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again gives the case an unhit tile and a score of 0, which the exact comparison
        // of points below depends on.
        loadStill({{{2.0f, 0}}});
        game::LevelController& level = levelModel();
        level.difficulty = c.difficulty;
        level.isBoostSpeedDown = c.slow;
        level.isBoostSpeedUp = c.fast;
        BoxBase& box = *game->lastSpawnedBox;
        // The offset is the hit line's height minus the tile's, so a positive one puts the tile
        // below the line. The placement and the argument to touchedBox must agree on this sign.
        placeAt(box, hitY() - c.offset);
        EXPECT_TRUE(box.touchedBox(c.offset, 0));
        EXPECT_TRUE(box.isEnded);
        EXPECT_EQ(game->score, c.points);
        EXPECT_FALSE(box.touchedBox(c.offset, 0)) << "a tile is hit once";
        box.touchEnd();
        EXPECT_EQ(game->score, c.points) << "and scored once";
        level.isBoostSpeedDown = level.isBoostSpeedUp = false;
        level.difficulty = game::Difficulty::normal;
    }
}

// Boost rates, the tile unit and the score at the ends of what an int holds: a tile's points
// and the song's score saturate (with a warning) instead of wrapping or overflowing the cut.
TEST_F(BoxBaseTest, ExtremeBoostsTileUnitsAndScoresSaturateInsteadOfWrapping) {
    constexpr int32_t kMax = INT32_MAX;
    struct Case {
        const char* name;
        float slowRate, fastRate;
        bool slow, fast;
        float tileUnit;  // for the long tile
        bool longTile;
        int32_t scoreBefore;
        int32_t scoreAfter;
        bool warns;
    };
    // A plain first PERFECT is worth 5, so a fast rate of about 2^31 pushes the product far past
    // an int and it stops at kMax. With the negative slow rate the product falls below zero and
    // the score stays at 100. At kMax - 1 the ordinary 5 points already pass the top, and a hold
    // of 1.0 over a unit of 1e-30 makes about 1e30 units.
    const std::vector<Case> cases = {
        {"a huge fast boost", 0.8f, float(kMax), false, true, 1.6f, false, 0, kMax, true},
        {"a huge negative slow boost", -float(kMax), 2.0f, true, false, 1.6f, false, 100, 100, true},
        {"both boosts at the ends", -float(kMax), float(kMax), true, true, 1.6f, false, 100, 100, true},
        {"a score at the top", 0.8f, 2.0f, false, false, 1.6f, false, kMax - 1, kMax, true},
        {"a tiny tile unit", 0.8f, 2.0f, false, false, 1e-30f, true, 10, kMax, true},
        {"plain", 0.8f, 2.0f, false, false, 1.6f, false, 10, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        loadStill({{{2.0f, 0, true, c.longTile ? 0.5f : 0.0f}}});
        game::LevelController& level = levelModel();
        level.difficulty = game::Difficulty::normal;
        GameConstants::BoostSlowRate = c.slowRate;
        GameConstants::BoostFastRate = c.fastRate;
        level.isBoostSpeedDown = c.slow;
        level.isBoostSpeedUp = c.fast;
        BoxBase& box = *game->lastSpawnedBox;
        ASSERT_EQ(box.IsLongNote(), c.longTile);
        // Set after loading, since a new song starts its score afresh, and before the hit, since a
        // short tile is scored by touchedBox itself.
        game->score = c.scoreBefore;
        placeAt(box, hitY() - 0.2f);
        ASSERT_TRUE(box.touchedBox(0.2f, 0));
        // Changed after the tile has spawned and been hit, so the tiny unit reaches just the hold
        // and the release, where a long tile's length is turned into points.
        GameConstants::NoteUnitSize = c.tileUnit;
        // Short tiles go through the hold and release calls too; the plain row's 15 shows that
        // these add nothing to a tile that has already ended.
        box.longTouchedBox(1.0f);
        box.touchEnd();
        EXPECT_EQ(game->score, c.scoreAfter);
        // Either message will do, because the overflow can arise in the tile's own points or in
        // adding them to the song's score. The plain row requires that neither is logged.
        EXPECT_EQ(log.contains("points", engine::LogLevel::Warning) || log.contains("the score passes", engine::LogLevel::Warning),
                  c.warns);
        level.isBoostSpeedDown = level.isBoostSpeedUp = false;
        GameConstants::ResetToDefaults();
    }
}

TEST_F(BoxBaseTest, ComboCountsPerfectsAndAnyOtherRatingBreaksIt) {
    loadStill({{{2.0f, 0}}, {{2.1f, 1}}, {{2.2f, 2}}, {{2.3f, 3}}});
    std::vector<BoxBase*> boxes = spawned();
    // Offsets 0 and 0.5 are PERFECT and raise the combo to 1 and 2, 1.5 is GOOD and sets it to 0,
    // and the last 0 starts again at 1. The count of perfects is not reset by the break, so it
    // ends at 3.
    const std::vector<float> offsets = {0, 0.5f, 1.5f, 0};
    const std::vector<int> combos = {1, 2, 0, 1};
    for (size_t i = 0; i < boxes.size(); ++i) {
        placeAt(*boxes[i], hitY() - offsets[i]);
        boxes[i]->touchedBox(offsets[i], 0);
        EXPECT_EQ(game->combo, combos[i]) << i;
    }
    EXPECT_EQ(game->perfects, 3);
}

TEST_F(BoxBaseTest, LongTileLengthUnitsAndHeldHealth) {
    struct Case {
        float value;
        int units;
    };
    // The rows fit one unit per started 3.2 of length, with a floor of one and a cap of three: 3.2
    // gives 1, 3.21 gives 2, and 12 would give 4 but is capped at 3.
    for (const Case& c : std::vector<Case>{{0, 1}, {1.6f, 1}, {3.2f, 1}, {3.21f, 2}, {4, 2}, {6.4f, 2}, {12, 3}, {100, 3}})
        EXPECT_EQ(BoxBase::calculateLength(c.value), c.units) << c.value;
    GameConstants::MaxHoldUnits = 0;
    EXPECT_EQ(BoxBase::calculateLength(12), 1) << "a cap below one still weighs a tile one unit";
}

TEST_F(BoxBaseTest, AHeldLongTileShrinksFromTheLineAndEndsWhenItsTopPasses) {
    loadStill({{{2.0f, 0, true, 1.0f}}});
    BoxBase& box = *game->lastSpawnedBox;
    ASSERT_TRUE(box.IsLongNote());
    // One second of length at speed 8 makes a body 8 high; the hold distances below are measured
    // against this.
    ASSERT_NEAR(box.sizeY, 8.0f, 1e-4);
    placeAt(box, hitY());
    ASSERT_TRUE(box.touchedBox(0, 0));
    EXPECT_TRUE(box.isHolding);
    EXPECT_FALSE(box.longBody->activeSelf());
    EXPECT_TRUE(box.holdBody->activeSelf());
    EXPECT_FALSE(box.isEnded);

    // With the tile 3 below the line, the held body starts at the line and keeps what is still
    // above it: 8 - 3 = 5.
    placeAt(box, hitY() - 3);
    box.longTouchedBox(3);
    EXPECT_FLOAT_EQ(box.heldDistance, 3);
    EXPECT_NEAR(box.holdBody->transform().position().y, hitY(), 1e-4);
    EXPECT_NEAR(box.holdBody->transform().localScale().y, 5, 1e-4);
    box.longTouchedBox(2);
    EXPECT_FLOAT_EQ(box.heldDistance, 3) << "the farthest distance held counts";
    EXPECT_FALSE(box.isEnded);

    placeAt(box, hitY() - 8);
    box.longTouchedBox(8);
    EXPECT_TRUE(box.isEnded);
    EXPECT_FALSE(box.holdBody->activeSelf());
    // ceil(8 / 1.6) + PERFECT (combo 1 + 2) + normal 1
    EXPECT_EQ(game->score, 5 + 3 + 1);
}

TEST_F(BoxBaseTest, ALongTileLetGoEarlyScoresWhatWasHeldAndIsNotMissedLater) {
    loadStill({{{2.0f, 0, true, 1.0f}}});
    BoxBase& box = *game->lastSpawnedBox;
    placeAt(box, hitY());
    box.touchedBox(0, 0);
    box.longTouchedBox(2);
    box.touchEnd();
    EXPECT_TRUE(box.isEnded);
    EXPECT_EQ(game->score, 2 + 3 + 1);  // ceil(2 / 1.6) + bonus + difficulty
    // Resuming play lets the step check a tile below the bottom line. Letting go has already ended
    // this one, so it must not be counted as a miss as well.
    game->state = GameState::PLAYING;
    placeAt(box, game->bottomLine->transform().localPosition().y - 0.1f);
    test.step(kFrame);
    EXPECT_EQ(game->misses, 0);
}

// Taking a tile with initBox leaves part of its reset to the next physics step. A hit can land in
// between, and the late reset must then leave that tile's touched state and hidden head alone.
TEST_F(BoxBaseTest, TheDelayedResetKeepsAHitMadeSinceTheTileWasTaken) {
    loadStill({{{2.0f, 0}}, {{2.2f, 1}}});
    std::vector<BoxBase*> boxes = spawned();
    // Both tiles taken again; the first is hit before the next physics step.
    for (BoxBase* box : boxes)
        box->initBox(box->boxIndex, 0, box->notes, box->extraNotes, box->lane, box->singIndex, false, 1, 0, 0, hitY(), 1, true);
    placeAt(*boxes[0], hitY());
    ASSERT_TRUE(boxes[0]->touchedBox(0, 0));
    const int score = game->score;
    // Hidden by hand so that its return proves the delayed reset did run; otherwise the checks on
    // the hit tile would also pass if no reset happened.
    boxes[1]->headRenderer->setEnabled(false);
    test.frames(3);  // past the next physics step
    EXPECT_TRUE(boxes[0]->isTouched);
    EXPECT_TRUE(boxes[0]->isEnded);
    EXPECT_FALSE(boxes[0]->headRenderer->enabled()) << "the hit tile's head stays hidden";
    EXPECT_FALSE(boxes[0]->touchedBox(0, 0));
    EXPECT_EQ(game->score, score);
    EXPECT_TRUE(boxes[1]->headRenderer->enabled()) << "an untouched tile is shown again";
}

TEST_F(BoxBaseTest, HoldsPassChartNotesOnceByTheirDistance) {
    loadStill({{{2.0f, 0, true, 1.0f}}});
    BoxBase& box = *game->lastSpawnedBox;
    std::vector<game::ChartNote> notes(3);
    notes[0].subSizeY = 0;
    notes[1].subSizeY = 2;
    notes[2].subSizeY = 5;
    // The tile works on this vector through a pointer, so the marks it sets can be read back from
    // notes at the end.
    box.notes = &notes;
    // A note is handed out once the absolute distance less touchOffset reaches its subSizeY: 1 -
    // 0.5 passes the note at 0, 2.6 - 0.5 = 2.1 passes the one at 2, 3 - 0.5 = 2.5 passes nothing
    // new, and 6 - 0.5 = 5.5 passes the one at 5.
    box.touchOffset = 0.5f;
    EXPECT_EQ(box.getListNotes(1).size(), 1u);
    EXPECT_EQ(box.getListNotes(-2.6f).size(), 1u) << "2.6 - 0.5 has passed the second";
    EXPECT_EQ(box.getListNotes(3).size(), 0u);
    EXPECT_EQ(box.getListNotes(6).size(), 1u);
    EXPECT_TRUE(notes[2].generatedForTest);
}

TEST_F(BoxBaseTest, ATileWithoutControllerOrHitLineDoesNothing) {
    loadStill({{{2.0f, 0}}});
    BoxBase& box = *game->lastSpawnedBox;
    game->state = GameState::PLAYING;
    placeAt(box, game->bottomLine->transform().localPosition().y - 5);
    engine::GameObject* line = game->hitLine.get();
    game->hitLine = nullptr;
    test.step(kFrame);
    EXPECT_FALSE(box.enteredBottom);
    EXPECT_EQ(game->misses, 0);
    // The line goes back before the controller is removed, so the second step tests the missing
    // controller alone.
    game->hitLine = line;
    box.gameController = nullptr;
    test.step(kFrame);
    EXPECT_FALSE(box.enteredBottom);
}

TEST_F(BoxBaseTest, TheDebugTextNamesTheTileAndItsNotes) {
    loadStill({{{2.0f, 3}}});
    const std::string log = game->lastSpawnedBox->getLog();
    EXPECT_NE(log.find("Num :: 0"), std::string::npos);
    EXPECT_NE(log.find("islongnote : False"), std::string::npos);
    EXPECT_NE(log.find("\n NoteId :: 3 - length :: 0"), std::string::npos);
}

TEST_F(BoxBaseTest, AHeldLongTileGivesHealthByTheLengthHeld) {
    struct Case {
        float held;
        int gained;  // health after the hit's own unit
    };
    // The whole hold is worth calculateLength units and the hit has already paid one: 5 makes 2
    // units, so 1 more; 7 makes 3, so 2 more; 20 is capped at 3, so also 2. The tile is 24 high,
    // so even a hold of 20 does not reach its top.
    for (const Case& c : std::vector<Case>{{5, 1}, {2, 0}, {7, 2}, {20, 2}}) {
        SCOPED_TRACE(c.held);
        loadStill({{{2.0f, 0, true, 3.0f}}});
        game::HealthBar& bar = *game->healthBar;
        BoxBase& box = *game->lastSpawnedBox;
        placeAt(box, hitY());
        const int before = bar.health;
        box.touchedBox(0, 0);
        EXPECT_EQ(bar.health, before + GameConstants::HealthGain) << "one unit for the hit";
        box.longTouchedBox(c.held);
        box.touchEnd();
        EXPECT_EQ(bar.health, before + (1 + c.gained) * GameConstants::HealthGain);
    }
}

TEST_F(BoxBaseTest, AMissedTileCostsHealthByItsWeightUnlessTheDebugSwitchSaysNotToDie) {
    struct Case {
        float seconds;  // length at speed 8
        bool notDie;
        int units;
    };
    for (const Case& c : std::vector<Case>{{0, false, 1}, {0.5f, false, 2}, {1.5f, false, 3}, {0.5f, true, 0}}) {
        SCOPED_TRACE(c.seconds);
        game::GameController::notDie = c.notDie;
        // The song is left running here, since the tile has to fall past the bottom untouched to
        // be missed. Its weight comes from its full length: 0.5 s at speed 8 is 4, or 2 units, and
        // 1.5 s is 12, or 3.
        load(chartOf({{{1.0f, 0, true, c.seconds}}}), 10);
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 1; }, 5));
        const int before = game->healthBar->health;
        ASSERT_TRUE(stepUntil([&] { return game->misses == 1; }, 10));
        EXPECT_EQ(game->healthBar->health, before - c.units * GameConstants::HealthLoss);
        test.frames(120);
        EXPECT_EQ(game->misses, 1) << "missed once";
    }
    // The switch is static and outlives the fixture; left on, it would stop later tests from
    // seeing health lost.
    game::GameController::notDie = false;
}

// The heads-up line's accuracy after each hit and each miss, in several orders: a missed tile is
// counted as passed when it is missed, so the figure is never below 0 (nor above 100), and once
// every tile has passed it is the share of tiles hit, as the result screen shows it.
TEST_F(BoxBaseTest, TheAccuracyShownAfterEachHitAndMissStaysBetween0And100) {
    struct Case {
        std::string plan;            // h: hit at the hit line; m: left to fall
        std::vector<float> shown;    // the line's accuracy after each of them
    };
    // A hit tile counts as passed when it leaves the screen, not when it is hit, so the figure
    // right after a hit covers the tiles before it and is 100 if none has passed. In "hmhmm" the
    // third tile's hit still shows 1 of 2, or 50; the last miss then shows 2 of 5, or 40.
    const std::vector<Case> cases = {
        {"mm", {0, 0}},
        {"hm", {100, 50}},
        {"mh", {0, 0}},
        {"hmhmm", {100, 50, 50, 50, 40}},
        {"mmmh", {0, 0, 0, 0}},
        {"hhm", {100, 100, 66.66f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        std::vector<std::vector<game_test::TileSpec>> rows;
        for (size_t i = 0; i < c.plan.size(); ++i) rows.push_back({{2.0f + 2.0f * float(i), int(i % 4)}});
        // The last tile starts at 2n seconds for n tiles, so this value grows with the plan and
        // stays 4 above it: 14 for five tiles, the last of which starts at 10.
        load(chartOf(rows), 4.0 + 2.0 * double(c.plan.size()));
        engine::Text* line = game->gameUI->textInfo.get();
        ASSERT_NE(line, nullptr);
        // Skips the nine characters of the label and lets stof stop at the first character that is
        // not part of the number. Without the label it gives -1000, which matches no expected
        // figure.
        auto accuracyShown = [&] {
            const size_t at = line->text.find("Accuracy:");
            return at == std::string::npos ? -1000.0f : std::stof(line->text.substr(at + 9));
        };
        std::vector<float> shown;
        int misses = 0, score = 0;
        const int tiles = int(c.plan.size());
        ASSERT_TRUE(stepUntil(
            [&] {
                for (const auto& object : game->shortBoxPool.active()) {
                    BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
                    // boxIndex counts from 1, so the first tile uses plan[0]. A step can carry the
                    // tile a little past the line, and the real distance is passed on so that the
                    // rating fits its position.
                    if (box && !box->isTouched && c.plan[size_t(box->boxIndex - 1)] == 'h' && box->worldY() <= hitY())
                        box->touchedBox(hitY() - box->worldY(), 0);
                }
                // A change in misses or score marks one event, so a hit and a miss in the same
                // step would be recorded as one; the size check below would show that.
                if (game->misses != misses || game->score != score) {
                    misses = game->misses;
                    score = game->score;
                    shown.push_back(accuracyShown());
                }
                return game->playerBoxesPassed == tiles;
            },
            6.0 + 2.0 * double(tiles)));
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], c.shown[i], 0.011f) << "after tile " << i + 1;
        const int hits = int(std::count(c.plan.begin(), c.plan.end(), 'h'));
        // With every tile passed, the result is the share hit, cut rather than rounded to two
        // decimals: 2 of 3 gives 6666 and then 66.66. For "mmmh" it is 25, although the line last
        // showed 0.
        EXPECT_NEAR(game->GetAccuracy(), float(int(float(hits) / float(tiles) * 10000.0f)) / 100.0f, 1e-4)
            << "the result's figure";
    }
}

}  // namespace
