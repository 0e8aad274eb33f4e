/*
 * Drives the game scene with scripted fingers and mouse clicks and checks what one touch does to
 * tiles, score, combo, health, sound, lane keys and haptics. The touch cases load a small chart,
 * let its four tiles spawn, pause the song and move tiles to chosen heights around the hit line,
 * so distances are exact when the scripted input plays out over the next frames. A load replaces
 * the controller, so tiles are placed, counters set and event handlers added after it and before
 * the frames are stepped. The last case instead runs the song on the music clock and taps its
 * tiles as their time comes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager2.h"
#include "game/ingame/HealthBar.h"
#include "game/play/GameController.h"
#include "game/stage/MapData.h"
#include "game/stage/TextScoreBonusEffect.h"
#include "sdk/Services.h"
#include "sdk/haptics/RecordingHaptics.h"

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
    // Leaves the scene paused with the four tiles in spawn order, which is the order of the
    // chart's rows, so tiles[i] is row i. Calling it again starts over with a new scene and
    // controller, and pointers taken from the earlier one must not be used after that.
    void loadStill() {
        load(chartOf({{{1.0f, 0, true}}, {{1.1f, 0, true}}, {{1.2f, 1, true}}, {{1.3f, 2, true, 0.6f}}}), 20);
        // The pause may come only after the fourth spawn: the chart's start times differ, and a
        // song that stands still would bring no further tiles.
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4 && playing(); }, 5));
        game->PauseTutorial();
        ASSERT_EQ(game->state, GameState::PAUSE_TUTORIAL);
        tiles = spawned();
        ASSERT_EQ(tiles.size(), 4u);
        ASSERT_TRUE(tiles[3]->IsLongNote());
        ASSERT_FALSE(tiles[0]->IsLongNote());
        for (BoxBase* tile : tiles) placeAt(*tile, hitY() + 30);  // out of reach until a case needs it
    }
    // Lane positions are read from the scene's lane points, so the cases hold no x coordinates of
    // their own.
    float laneX(int lane) const { return game->lanePoints[size_t(lane)]->transform().position().x; }
    engine::Vector3 at(int lane, float dy) const { return {laneX(lane), hitY() + dy, 0}; }
    // Drags, holds by screen point and mouse clicks are scripted in screen coordinates, while the
    // World variants of the script calls take the point from at() directly.
    engine::Vector2 screenAt(int lane, float dy) const { return game->gameCamera->WorldToScreenPoint(at(lane, dy)).xy(); }
    // Reads 0 when the scene has no health bar, so a case that compares health before and after
    // has to know that the bar exists.
    int health() const { return game->healthBar ? game->healthBar->health : 0; }
    // How many effect sources have started a "missnote" sound since the last call.
    int missSoundsStarted() {
        // Compares each source's running count with the one remembered from the last call. A
        // source counts at most once per call, and by the name of its latest sound only, so calls
        // should lie close around the event being checked.
        int n = 0;
        const auto& pool = game::AudioManager2::Instance()->sfxPool();
        // The pool may have grown since the last call. New entries start from 0, and the
        // remembered list never shrinks, so index i stays valid for the whole pool.
        soundsStarted_.resize(std::max(soundsStarted_.size(), pool.size()), 0);
        for (size_t i = 0; i < pool.size(); ++i) {
            engine::AudioSource* source = pool[i].get();
            if (!source) continue;
            const bool started = source->oneShotsStarted() > soundsStarted_[i];
            // The count is remembered whatever the sound was; otherwise an older, unrelated sound
            // would still look new at the next call.
            soundsStarted_[i] = source->oneShotsStarted();
            n += started && source->lastOneShot() && source->lastOneShot()->name().find("missnote") != std::string::npos;
        }
        return n;
    }
    // The stage's rating pop-up, with the combo label and the rating words a template gives it.
    game::TextScoreBonusEffect* ratingPopup() {
        // Stage and pop-up are made on first use and kept on the controller's map data, so a
        // second call for the same controller returns the same pop-up. The fixture clears the
        // stage root, hence the need to build one here.
        if (!game->mapData) game->mapData = engine::GameObject::Create("Stage")->AddComponent<game::MapData>();
        game::MapData& stage = *game->mapData;
        if (!stage.scoreBonusEffect) {
            engine::GameObject* root = engine::GameObject::Create("RatingPopup", stage.gameObject());
            auto* popup = root->AddComponent<game::TextScoreBonusEffect>();
            popup->textCombo = engine::GameObject::Create("Combo", root)->AddComponent<engine::Text>();
            popup->gPerfect = engine::GameObject::Create("Perfect", root);
            popup->gGood = engine::GameObject::Create("Good", root);
            popup->gCool = engine::GameObject::Create("Cool", root);
            popup->gBad = engine::GameObject::Create("Bad", root);
            stage.scoreBonusEffect = popup;
        }
        return stage.scoreBonusEffect.get();
    }

    // Valid until the next load; filled by loadStill().
    std::vector<BoxBase*> tiles;
    // Last seen one-shot count of each effect source, by its index in the pool.
    std::vector<int> soundsStarted_;
};

// A tap is judged in two steps. A tile of the touched lane that reaches the line is hit however
// high the finger is, as the touch 6 above the line shows. With no such tile, the touch is a wrong
// tap if it is low enough: 0.9 above the line counts, 1.2 does not and changes nothing.
TEST_F(GameControllerTouchTest, ATapHitsTheLowestTileOfItsLaneOrIsAWrongTapInThePressBand) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, float>> placed;  // tile, its anchor's distance above the line
        int lane;
        float dx;          // the touch's offset from the lane's centre
        float dy;          // the touch's height above the line
        int hit;           // the tile hit, -1 none
        bool wrongTap;
        // Read only when a tile is hit; the BAD in the other rows is a filler.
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
        // Without a bar health() would be 0 before and after, and the checks for unchanged health
        // would pass without testing anything.
        ASSERT_NE(game->healthBar.get(), nullptr);
        // The wide band follows the note speed; the cases assume the base speed's band of 1.
        ASSERT_NEAR(game->noteSpeed, GameConstants::BaseSpeed, 1e-3);
        // Tiles a case does not name stay 30 above the line, out of reach of the tap.
        for (auto [tile, dy] : c.placed) placeAt(*tiles[size_t(tile)], hitY() + dy);
        // A combo above 0 lets the three outcomes be told apart: a PERFECT makes it 6, a weaker
        // hit or a wrong tap makes it 0, and an ignored touch leaves 5.
        game->combo = 5;
        const int healthBefore = health();
        // The result is dropped on purpose: the call sets the baseline, so sounds from loading the
        // scene are not counted below.
        missSoundsStarted();
        int missEvents = 0, touchEvents = 0;
        game->onMissOrWrongTapBox.add([&](BoxBase*) { ++missEvents; });
        game->onTouchBox.add([&](BoxBase*) { ++touchEvents; });
        engine::Vector3 p = at(c.lane, c.dy);
        p.x += c.dx;
        engine::InputState::get().script().tapWorld(p);
        test.frames(3);
        // All four tiles are checked, so a tap that also hit a neighbour or the upper of two tiles
        // fails here.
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
            // The event for misses and wrong taps fires, yet the miss counter stays at 0, which
            // keeps wrong taps out of the accuracy.
            EXPECT_EQ(missEvents, 1);
            EXPECT_EQ(game->combo, 0);
            EXPECT_EQ(health(), healthBefore - GameConstants::HealthLoss);
            EXPECT_EQ(missSoundsStarted(), 1);
            EXPECT_EQ(game->score, 0);
            for (size_t lane = 0; lane < game->laneKeys.size(); ++lane)
                EXPECT_EQ(game->laneKeys[lane]->transform().localPosition().y < 0, int(lane) == c.lane)
                    << "the key of the nearest lane goes down, lane " << lane;
        } else {
            EXPECT_EQ(missEvents, 0);
            EXPECT_EQ(game->combo, 5);
            EXPECT_EQ(health(), healthBefore);
            EXPECT_EQ(missSoundsStarted(), 0);
        }
        EXPECT_TRUE(game->heldBoxes.empty()) << "the finger has lifted";
    }
}

// The song stands still, so the tile cannot run out under the finger: whatever ends the hold here
// is the finger itself. Both ways of leaving are scripted over 10 frames and must end in the same
// state.
TEST_F(GameControllerTouchTest, ALongTileIsHeldWhileAFingerStaysInItsLaneAndScoredWhenItLeaves) {
    struct Case {
        std::string name;
        bool slideAway;  // the finger slides to another lane instead of lifting
    };
    for (const Case& c : std::vector<Case>{{"lift", false}, {"slide out of the lane", true}}) {
        SCOPED_TRACE(c.name);
        loadStill();
        BoxBase& tile = *tiles[3];
        // Slightly below the line, where the long body of the tile crosses it and the tap still
        // rates.
        placeAt(tile, hitY() - 0.2f);
        engine::Camera2D* camera = game->gameCamera.get();
        ASSERT_NE(camera, nullptr);
        const engine::Vector2 down = camera->WorldToScreenPoint(at(2, 0)).xy();
        auto& script = engine::InputState::get().script();
        if (c.slideAway) {
            // Over 10 frames the finger travels from the centre of lane 2 to the centre of lane 3,
            // so after 7 frames it is past the border between them though still on the screen.
            script.drag(down, camera->WorldToScreenPoint(at(3, 0)).xy(), 10);
        } else {
            script.hold(down, 10);
        }
        test.frames(2);
        EXPECT_TRUE(tile.isTouched);
        EXPECT_TRUE(tile.isHolding);
        EXPECT_FALSE(tile.isEnded);
        EXPECT_EQ(game->score, 0) << "a hold scores when it ends";
        // While a tile is held the controller keeps its game object in heldBoxes; the list must be
        // empty again once the hold is over, or the tile would stay bound to a finger that is
        // gone.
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
        // Fifteen frames in all, well past the 10 of either gesture, so the lift has been seen as
        // well.
        test.frames(8);
        EXPECT_TRUE(tile.isEnded);
        EXPECT_GT(game->score, 0);
        EXPECT_EQ(game->misses, 0);
        EXPECT_TRUE(game->heldBoxes.empty());
        // A finger that comes back finds the ended tile no more.
        script.tapWorld(at(2, 0));
        // The tap above is only queued and plays in the frames stepped below, so this still reads
        // the score from before it.
        const int scoreAfter = game->score;
        test.frames(3);
        EXPECT_EQ(game->score, scoreAfter);
    }
}

// The hold belongs to the lane and not to the finger that began it. The first finger stays down
// for 20 frames; the second comes after 4 and stays for 3. At frame 3 only the first is down and
// the tile is held, and by frame 9 the second has lifted and the hold is over, with the first
// finger still on the screen.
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

// The rating limits are tested on both sides: 1 away from the line is still PERFECT and 1.01 is
// GOOD, 4 is still COOL and 4.01 is BAD. A PERFECT adds one to the combo and anything less resets
// it. The bonus of a PERFECT grows with the combo, 3 at combo 1 and 4 at combo 2, and the combo
// label appears from 2 on.
TEST_F(GameControllerTouchTest, ATapRatesTheTileByItsDistanceAndScoresItsBonus) {
    // The long tile reaches 4.8 above its anchor, so a tap in its lane finds it from 4.8 below
    // the line up to the wide band above it.
    struct Case {
        float dy;  // the tile's anchor above the line at the tap
        int comboBefore;
        BonusState rating;
        int comboAfter;
        std::string text;
        // Nothing is held because the song is paused: the tile does not move under the finger, so
        // the length part of the score is 0.
        int points;  // bonus + difficulty (normal) + nothing held
    };
    const std::vector<Case> cases = {
        {-1.0f, 0, BonusState::PERFECT, 1, "", 3 + 1},
        {1.0f, 1, BonusState::PERFECT, 2, " x2", 4 + 1},
        {-1.01f, 5, BonusState::GOOD, 0, "", 2 + 1},
        {-4.0f, 5, BonusState::COOL, 0, "", 1 + 1},
        {-4.01f, 5, BonusState::BAD, 0, "", 0 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        loadStill();
        // Has to follow the load, since the pop-up hangs on the new controller's stage.
        game::TextScoreBonusEffect* popup = ratingPopup();
        ASSERT_TRUE(popup && popup->textCombo);
        // With a leftover text in place, an expected empty string proves that the hit cleared the
        // label and did not just leave it alone.
        popup->textCombo->text = "stale";
        BoxBase& tile = *tiles[3];
        placeAt(tile, hitY() + c.dy);
        game->combo = c.comboBefore;
        const int healthBefore = health();
        engine::InputState::get().script().tapWorld(at(2, 0));
        test.frames(3);
        ASSERT_TRUE(tile.isEnded);
        EXPECT_EQ(tile.touchState, c.rating);
        EXPECT_EQ(game->combo, c.comboAfter);
        EXPECT_EQ(popup->textCombo->text, c.text);
        EXPECT_EQ(game->score, c.points);
        // Any hit gives the same health, a BAD one included; only the score and the combo depend
        // on the rating.
        EXPECT_EQ(health(), healthBefore + GameConstants::HealthGain);
    }
}

// The band reaches 1 above the line at speed 8 and 2 at speed 16, so it grows in step with the
// speed. Each limit is bracketed by 0.05 on either side.
TEST_F(GameControllerTouchTest, TheWideBandGrowsWithTheNoteSpeedAndTheLowerOfTwoTilesGoesFirst) {
    struct Case {
        float speed;
        float dy;
        bool hit;
    };
    for (const Case& c : std::vector<Case>{{8, 0.95f, true}, {8, 1.05f, false}, {16, 1.95f, true}, {16, 2.05f, false}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.dy);
        loadStill();
        // The speed is changed before the tile is placed, so the height set below is the one in
        // force at the tap.
        game->ChangeSpeed(c.speed);
        placeAt(*tiles[2], hitY() + c.dy);
        engine::InputState::get().script().tapWorld(at(1, 0));
        test.frames(3);
        EXPECT_EQ(tiles[2]->isTouched, c.hit);
    }

    loadStill();
    // Tile 0 spawned first but lies higher. The first tap must take tile 1, so the choice goes by
    // height and not by spawn order.
    placeAt(*tiles[0], hitY() + 0.3f);
    placeAt(*tiles[1], hitY() - 0.5f);
    auto& script = engine::InputState::get().script();
    script.tapWorld(at(0, 0));
    // Delayed by 3 frames, so the first tap is over and judged at the check after 2 frames, before
    // the second one begins.
    script.tapWorld(at(0, 0), 3);
    test.frames(2);
    EXPECT_TRUE(tiles[1]->isTouched);
    EXPECT_FALSE(tiles[0]->isTouched);
    test.frames(4);
    EXPECT_TRUE(tiles[0]->isTouched) << "the next tap finds the one left";
    // Both tiles lie within 1 of the line, so two PERFECT hits in a row make a combo of 2.
    EXPECT_EQ(game->combo, 2);
}

// Here the song runs again after the tile is placed, so the held length grows frame by frame. At
// the base speed a tile moves 8 units a second: 10 frames give about 1.33, which is one started
// step of 1.6, and the full 4.8 takes about 36 frames, which is three.
TEST_F(GameControllerTouchTest, AHoldScoresTheLengthHeldAndGivesHealthForItAtItsEnd) {
    struct Case {
        const char* name;
        int frames;       // the finger's hold; 0: to the tile's top
        float heldAtLeast, heldAtMost;
        int points;       // ceil(held / 1.6) + PERFECT bonus 3 + normal 1
        int healthAtEnd;  // calculateLength(held) - 1
    };
    const std::vector<Case> cases = {
        // The frame that would carry it past its top finds it no more: it ends held one step short.
        {"to the top", 0, 4.6f, 4.8f, 3 + 3 + 1, 1},
        {"let go early", 10, 1.3f, 1.6f, 1 + 3 + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameController::notDie = false;
        loadStill();
        BoxBase& tile = *tiles[3];
        // The bounds in the table rest on this length: 0.6 s at 8 units a second.
        ASSERT_FLOAT_EQ(tile.sizeY, 4.8f);
        placeAt(tile, hitY() - 0.2f);
        const int healthBefore = health();
        // Resumed only after placing the tile and reading the health, so nothing moves or scores
        // before the hold begins.
        game->ResumeTutorial();
        // 120 frames are far more than the tile lasts, so in the first case the passing top ends
        // the hold and not the lift.
        engine::InputState::get().script().holdWorld(at(2, 0), c.frames > 0 ? c.frames : 120);
        test.frames(2);
        ASSERT_TRUE(tile.isHolding);
        EXPECT_EQ(health(), healthBefore + 1) << "one step at the hit";
        const int endFrame = c.frames > 0 ? c.frames : 40;
        // Together with the 2 frames above this is one frame more than the hold, enough for the
        // lift to be judged; for the tile held to its top, 41 frames cover its 36.
        test.frames(endFrame - 1);
        EXPECT_TRUE(tile.isEnded) << "ended in the frame the finger lifted or the top passed";
        EXPECT_GE(tile.heldDistance, c.heldAtLeast);
        EXPECT_LE(tile.heldDistance, c.heldAtMost);
        EXPECT_EQ(game->score, c.points);
        EXPECT_EQ(health(), healthBefore + 1 + c.healthAtEnd);
        // An ended tile still travels on and leaves the screen. That must neither count as a miss
        // nor score a second time.
        ASSERT_TRUE(stepUntil([&] { return !tile.gameObject()->activeSelf(); }, 3)) << "gone past the bottom";
        EXPECT_EQ(game->misses, 0);
        EXPECT_EQ(game->score, c.points);
    }
}

// Accuracy is the share of passed tiles that were not missed, and 100 before the first one has
// passed; the perfect share is then 0, so neither divides by zero. Digits are cut, not rounded: 3
// of 7 is 42.857 and gives 42.85, 2 of 3 gives 66.66.
TEST_F(GameControllerTouchTest, AccuracyAndPerfectPercentageCutToTwoDecimals) {
    struct Case {
        int passed, missed, perfect;
        float accuracy, perfectPercent;
    };
    // One load serves all rows, because the counters are set by hand and no frame is stepped
    // between them.
    loadStill();
    for (const Case& c : std::vector<Case>{{10, 1, 0, 90, 0}, {0, 0, 0, 100, 0}, {7, 0, 3, 100, 42.85f}, {3, 1, 1, 66.66f, 33.33f}}) {
        SCOPED_TRACE(testing::Message() << c.passed << " " << c.missed << " " << c.perfect);
        game->playerBoxesPassed = c.passed;
        game->misses = c.missed;
        game->perfects = c.perfect;
        EXPECT_FLOAT_EQ(game->GetAccuracy(), c.accuracy);
        EXPECT_FLOAT_EQ(game->GetPerfectPercent(), c.perfectPercent);
    }
}

// The first click hits tile 2 and its release must free the pointer. Were it still bound to that
// tile, the second click, 4 frames later on the empty lane 3, would not be judged as a new touch.
TEST_F(GameControllerTouchTest, TheMouseJudgesAsOneFingerSoALaterClickOnNothingIsAWrongTap) {
    loadStill();
    placeAt(*tiles[2], hitY());
    int missEvents = 0;
    game->onMissOrWrongTapBox.add([&](BoxBase*) { ++missEvents; });
    const int healthBefore = health();
    auto& script = engine::InputState::get().script();
    script.click(screenAt(1, 0));
    // At 0.5 above the line the click is low enough to count as a wrong tap.
    script.click(screenAt(3, 0.5f), 4);
    test.frames(3);
    EXPECT_TRUE(tiles[2]->isTouched);
    EXPECT_TRUE(game->heldBoxes.empty()) << "the release let go of the tile";
    EXPECT_EQ(missEvents, 0);
    test.frames(4);
    EXPECT_EQ(missEvents, 1);
    // One hit and one wrong tap, each counted once.
    EXPECT_EQ(health(), healthBefore + GameConstants::HealthGain - GameConstants::HealthLoss);
}

// The three gestures start 0, 3 and 6 frames in, so the order of the recorded calls tells which
// one caused what: the hit is light, the wrong tap medium, and the long tile gives a light impact,
// then a continuous one that is stopped when the hold ends.
TEST_F(GameControllerTouchTest, HapticsFollowHitsWrongTapsAndHoldsAndObeyTheSwitch) {
    auto haptics = std::make_shared<sdk::haptics::RecordingHaptics>();
    sdk::Services::install(haptics);
    loadStill();
    placeAt(*tiles[2], hitY());
    placeAt(*tiles[3], hitY() - 0.2f);
    auto& script = engine::InputState::get().script();
    script.tapWorld(at(1, 0));
    script.tapWorld(at(3, 0), 3);
    script.holdWorld(at(2, 0), 5, 6);
    // The last gesture begins at frame 6 and lasts 5, so 14 frames include its lift and with it
    // the stop.
    test.frames(14);
    EXPECT_EQ(haptics->calls,
              (std::vector<std::string>{"impact light", "impact medium", "impact light", "continuous 0.05 0.1 5", "stop"}));
    haptics->setEnabled(false);
    haptics->calls.clear();
    // A tap in the empty lane 3, which gave a medium impact above, so an empty list can only come
    // from the switch.
    script.tapWorld(at(3, 0));
    test.frames(3);
    EXPECT_TRUE(haptics->calls.empty()) << "the vibration setting is off";
}

// A player who taps every one of their tiles in its lane on the first frame its hit time has
// come on the music clock, and holds long tiles for their length.
class ScriptedPlayTest : public GameFixture {};

// Plays the chart from start to end twice, once on time and once late. Four of the six tiles are
// the player's and are tapped; the other two must neither be tapped nor counted. The four scores
// add up to 28 on time and 18 when late, where the combo never starts.
TEST_F(ScriptedPlayTest, TapsOnTimeArePerfectAndLateOnesRateByTheirDistance) {
    const std::vector<std::vector<TileSpec>> rows = {{{1.0f, 0, true}},  {{1.25f, 1, false}},       {{1.5f, 1, true}},
                                                     {{2.0f, 2, true, 0.5f}}, {{2.75f, 3, false}}, {{3.0f, 3, true}}};
    struct Case {
        const char* name;
        float late;  // seconds after the hit time
        BonusState rating;
        int score;
    };
    // On time: combo k scores k + 4 for a short tile; the long one, held to its top (a length
    // of 4 and a frame's travel, 3 units), scores 3 + (3 + 2) + 1. Late by 0.15 s the tiles are
    // 1.2 below the line: GOOD, 4 for a short tile and 3 + 2 + 1 for the long one.
    const std::vector<Case> cases = {{"on time", 0, BonusState::PERFECT, 5 + 6 + 9 + 8},
                                     {"0.15 s late", 0.15f, BonusState::GOOD, 4 + 4 + 6 + 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(chartOf(rows), 8);
        std::vector<BonusState> ratings;
        // Ratings are collected as the hits happen, since tiles are pooled and may be in use again
        // by the end.
        game->onTouchBox.add([&](BoxBase* box) { ratings.push_back(box->touchState); });
        std::vector<bool> done(rows.size(), false);
        // The chart's start times do not include these two delays, so a tile's time on the music
        // clock is its start plus both.
        const float delay = GameConstants::MusicDelay + GameConstants::NoteDelay;
        auto& script = engine::InputState::get().script();
        // Ends when the four player tiles have passed, or after 12 seconds so that a song that
        // hangs fails the checks below instead of running forever.
        for (int frame = 0; frame < 60 * 12 && game->playerBoxesPassed < 4; ++frame) {
            test.step(kFrame);
            // Until play has begun there may be no music player to ask for the time.
            if (!playing() || !game->musicController->musicPlayer) continue;
            for (size_t i = 0; i < rows.size(); ++i) {
                const TileSpec& t = rows[i][0];
                if (done[i] || !t.player || musicTime() < t.start + delay + c.late) continue;
                // Marked before the touch plays, or the same tile would be tapped again in each
                // later frame.
                done[i] = true;
                const engine::Vector3 p{game->lanePoints[size_t(t.noteId % 4)]->transform().position().x, hitY(), 0};
                // A long tile is held 2 frames more than its length, 32 frames for 0.5 s, so that
                // its top passes before the finger lifts; a short one needs a single frame.
                script.holdWorld(p, t.length > 0 ? int(std::ceil(t.length * 60)) + 2 : 1);
            }
        }
        EXPECT_EQ(ratings, std::vector<BonusState>(4, c.rating));
        EXPECT_EQ(game->playerBoxesPassed, 4);
        EXPECT_EQ(game->misses, 0);
        EXPECT_EQ(game->score, c.score);
        EXPECT_FLOAT_EQ(game->GetAccuracy(), 100);
        EXPECT_FLOAT_EQ(game->GetPerfectPercent(), c.rating == BonusState::PERFECT ? 100 : 0);
    }
}

}  // namespace
