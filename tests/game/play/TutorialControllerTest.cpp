/*
 * Plays short lessons frame by frame and checks when play pauses, which marker and dialogue box
 * show, and what lets play go on. loadLesson puts the song into the level model, loads a chart and
 * picks up the controller's tutorial component; the tests then step until paused() holds, tap
 * lanes or close boxes, and look again. GameConstants::TutorialOpponentNotes is global and
 * outlives a scene: a lesson sets it to 0, and the first tap that resumes play sets it to 1. Most
 * tests use bare prefabs written to the test's folder, while the later ones also run on the
 * built-in content.
 */
#include "game/play/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/play/LevelController.h"
#include "game/ui/Dialog.h"

using game::BoxBase;
using game::Dialog;
using game::GameConstants;
using game::GameState;
using game::TutorialController;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::TileSpec;

namespace {

// The song "tutorial" at the head of the song list, on a fixture chart, with plain markers and
// a dialogue box of our own: the tests look at what the lesson does, not at its art.
class TutorialControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeTemplates();
    }
    // Kept apart from SetUp because the test of missing templates calls it again to restore what a
    // case took away. One box prefab serves all hints: the tests find it under this name with the
    // fileName of whichever text it shows.
    void writeTemplates() {
        test.writeContent("tutorial-hand.prefab", R"({"name": "tutorial-hand"})");
        test.writeContent("tutorial-warning.prefab", R"({"name": "tutorial-warning"})");
        test.writeContent("tutorial-opponent-note.prefab",
                          R"({"name": "tutorial-opponent-note", "active": false,
                              "components": [{"type": "Dialog", "fileName": "tutorial-opponent-note"}]})");
    }

    // The level model as the menus leave it: the song at index 0 is the current one.
    void loadLesson(const std::vector<std::vector<TileSpec>>& rows, double seconds = 10, int levelIndex = 0) {
        // The level model stays when a test loads a second lesson, so it is created once and then
        // only refilled.
        if (!game::LevelController::Instance) {
            engine::GameObject* object = engine::GameObject::Create("LevelController");
            object->AddComponent<game::LevelController>();
        }
        game::LevelController& level = *game::LevelController::Instance;
        auto song = std::make_shared<game::Song>("tutorial", "tutorial", "Tutorial", "Test", true, false, true, false);
        auto other = std::make_shared<game::Song>("other", "other", "Other", "Test", true, false, true, false);
        // The index follows the song, so tutorial is the current song either way. Only its place
        // in the list changes: with levelIndex 1 it stands second behind other.
        level.listLevel = levelIndex == 0 ? std::vector{song, other} : std::vector{other, song};
        level.levelIndex = levelIndex;
        load(chartOf(rows), seconds, "tutorial");
        // One frame passes before the component is looked up. The result is null when the
        // controller has none, so a test has to check it before use.
        test.step(game_test::kFrame);
        tutorial = game->gameObject()->GetComponent<TutorialController>();
    }

    // Searches the root objects of the scene, active or not, by exact name. A marker or box hung
    // under a parent would not be found.
    std::vector<engine::GameObject*> named(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : engine::SceneManager::GetActiveScene()->rootObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    // Hands and warnings are counted together, so an expected 1 also rules out a hand next to a
    // warning.
    int markers() const { return int(named("tutorial-hand").size() + named("tutorial-warning").size()); }
    // The open dialogue box, none when every box is closed.
    Dialog* openDialog() const {
        for (engine::GameObject* o : named("tutorial-opponent-note"))
            if (o->activeSelf()) return o->GetComponent<Dialog>();
        return nullptr;
    }
    // The stage's opening conversation belongs to mapData and is not among the boxes openDialog()
    // finds. Null when there is no stage or nothing of it is open.
    Dialog* openingDialog() const {
        if (!game->mapData) return nullptr;
        for (const auto& o : game->mapData->openingAnimations)
            if (o && o->activeSelf())
                if (Dialog* box = o->GetComponent<Dialog>()) return box;
        return nullptr;
    }
    // Closes the open box between two frames, as a tap on it does.
    void closeDialog() {
        Dialog* box = openDialog();
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(box, nullptr);
        box->Hide();
    }
    // Holds for the tutorial's own pause alone, not for any other state in which play stands
    // still.
    bool paused() const { return game->state == GameState::PAUSE_TUTORIAL; }
    float laneX(int lane) const { return game->lanePoints[size_t(lane)]->transform().position().x; }
    // Two frames let the tap be handled and the tutorial scan again. After it paused() may
    // therefore be true once more, because another tile has asked for a hand in the meantime.
    void tapLane(int lane, float dy = 0) {
        engine::InputState::get().script().tapWorld({laneX(lane), hitY() + dy, 0});
        test.frames(2);
    }
    // -99 means no marker; 0 would not do, since the wrong-tap warning stands there.
    float markerX() const { return tutorial->marker ? tutorial->marker->transform().position().x : -99; }
    std::string markerName() const { return tutorial->marker ? tutorial->marker->name() : ""; }

    TutorialController* tutorial = nullptr;
};

TEST_F(TutorialControllerTest, OnlyTheFirstSongOfTheListIsALesson) {
    loadLesson({{{1.0f, 0, true}}}, 10, 1);
    EXPECT_EQ(tutorial, nullptr);
    EXPECT_EQ(GameConstants::TutorialOpponentNotes, 1);
    loadLesson({{{1.0f, 0, true}}});
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(GameConstants::TutorialOpponentNotes, 0);
}

// Two tiles reach the line together and both sink, but a single hand is shown at a time: the first
// tile's, then, once that is tapped, the second's.
TEST_F(TutorialControllerTest, EachChordTileThatSinksGetsItsOwnHandAndATapOnItResumes) {
    loadLesson({{{1.0f, 0, true}, {1.0f, 1, true}}, {{3.0f, 2, true}}});
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
    std::vector<BoxBase*> tiles = spawned();
    // The pause comes only when the tile has sunk below the line by half of PressBandHalfHeight,
    // which leaves it still within reach of the tap.
    EXPECT_LE(tiles[0]->worldY(), hitY() - GameConstants::PressBandHalfHeight * 0.5f);
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(markerName(), "tutorial-hand");
    // The marker takes its x from the tile and its y from the hit line, not from the sunken tile.
    EXPECT_FLOAT_EQ(markerX(), tiles[0]->transform().position().x);
    EXPECT_FLOAT_EQ(tutorial->marker->transform().position().y, hitY());
    EXPECT_EQ(openDialog(), nullptr);

    tapLane(0);
    EXPECT_TRUE(tiles[0]->isTouched);
    EXPECT_TRUE(paused()) << "the other tile of the chord, at the next scan";
    EXPECT_EQ(markers(), 1);
    EXPECT_FLOAT_EQ(markerX(), tiles[1]->transform().position().x);
    // Play is paused both before and after the tap, so paused() cannot tell that it resumed in
    // between. The switch going from 0 to 1 does.
    EXPECT_EQ(GameConstants::TutorialOpponentNotes, 1) << "the first resuming tap";

    tapLane(1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(game->misses, 0);
}

TEST_F(TutorialControllerTest, ATileTappedInTimeNeverPauses) {
    loadLesson({{{1.0f, 0, true}}});
    BoxBase* tile = nullptr;
    // The tile is only read once spawnedCount is 1, as spawned() has no first element before that.
    // The wait ends with the tile at most 0.2 above the line, early enough for a tap in time.
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 1 && (tile = spawned()[0])->worldY() <= hitY() + 0.2f; }, 6));
    tapLane(0);
    ASSERT_TRUE(tile->isTouched);
    // Long enough for an untapped tile to have sunk and called for its hand.
    test.frames(60);
    EXPECT_FALSE(paused());
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(GameConstants::TutorialOpponentNotes, 0) << "a tap in play resumes nothing";
}

TEST_F(TutorialControllerTest, AWrongTapWhilePausedShowsNoHintAndTheFirstInPlayDoes) {
    loadLesson({{{1.0f, 0, true}}, {{4.0f, 1, true}}});
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
    int wrongTaps = 0;
    // Counts each tap the game judges wrong, whether or not the tutorial answers with a hint.
    game->onMissOrWrongTapBox.add([&](BoxBase*) { ++wrongTaps; });
    tapLane(3);
    EXPECT_EQ(wrongTaps, 1);
    // The tap counted as wrong, yet the one hint of the song is not used up by it, so the first
    // wrong tap in play can still show it.
    EXPECT_FALSE(tutorial->wrongTapShown);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(markerName(), "tutorial-hand");

    tapLane(0);
    ASSERT_FALSE(paused());
    tapLane(3);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(tutorial->wrongTapShown);
    Dialog* box = openDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->fileName, "tutorial-wrong-tap");
    EXPECT_EQ(markerName(), "tutorial-warning");
    // The warning stands in the middle of the field and not at the tapped lane 3.
    EXPECT_FLOAT_EQ(markerX(), 0);
    EXPECT_EQ(markers(), 1);
    closeDialog();
    EXPECT_FALSE(paused());
    // The markers are counted a frame later, when the object of the old one is gone from the
    // scene.
    test.step(game_test::kFrame);
    EXPECT_EQ(markers(), 0);

    tapLane(3);
    EXPECT_FALSE(paused()) << "once a song";
    // One while paused, one that brought the hint and one after it: the game goes on counting when
    // the tutorial no longer answers.
    EXPECT_EQ(wrongTaps, 3);
}

TEST_F(TutorialControllerTest, ATileTapWhileADialogueIsOpenResumesAndTheCloseResumesOnlyATutorialPause) {
    loadLesson({{{2.0f, 0, true}}, {{2.2f, 1, true}}});
    BoxBase* first = nullptr;
    // The tile is within reach when the wrong tap on lane 3 opens the box, so that it can be
    // tapped while play stands still.
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 1 && (first = spawned()[0])->worldY() <= hitY() + 0.3f; }, 6));
    tapLane(3);
    ASSERT_TRUE(paused());
    ASSERT_NE(openDialog(), nullptr);
    // This box has no canvas or image that could catch the tap, so it reaches the lane below.
    tapLane(0);
    EXPECT_TRUE(first->isTouched);
    EXPECT_FALSE(paused());
    EXPECT_EQ(markers(), 0);
    ASSERT_NE(openDialog(), nullptr) << "the box stays until it is closed";

    // The second tile sinks: its hand pauses play; the close of the old box resumes it and
    // takes the hand away. The tile, still untapped below the line, gets a new hand at once.
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 3));
    EXPECT_EQ(markerName(), "tutorial-hand");
    closeDialog();
    EXPECT_FALSE(paused());
    // The reference is cleared with the close itself, before any frame is stepped.
    EXPECT_EQ(tutorial->marker.get(), nullptr);
    test.step(game_test::kFrame);
    // A single scan is enough to pause again, because the tile still lies untapped below the line.
    EXPECT_TRUE(paused());
    EXPECT_EQ(markers(), 1);
}

TEST_F(TutorialControllerTest, TheOpponentHintWaitsForTheSwitchAndTakesAHiddenTileWithItsHeadOnTop) {
    // The opponent's tile spawns while the switch is still off, so the song "tutorial" hides it.
    loadLesson({{{1.0f, 0, true}}, {{1.8f, 1, false}}, {{2.2f, 2, false}}});
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
    std::vector<BoxBase*> tiles = spawned();
    // All three tiles have spawned by the first pause, both of the opponent's while the switch was
    // at 0.
    ASSERT_EQ(tiles.size(), 3u);
    BoxBase& opponent = *tiles[1];
    ASSERT_TRUE(opponent.headRenderer);
    EXPECT_FALSE(opponent.headRenderer->enabled()) << "hidden";
    // A recognisable order, to follow it through the hint: 3 before, kOpponentHeadOrder while the
    // box is open, 3 again after the close.
    opponent.headRenderer->sortingOrder = 3;
    // The first resuming tap sets the switch to 1, and from then on an opponent's tile may bring
    // its hint.
    tapLane(0);
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 3));
    EXPECT_TRUE(tutorial->opponentNoteShown);
    EXPECT_TRUE(game->IsBoxTouchLine(opponent));
    EXPECT_EQ(opponent.headRenderer->sortingOrder, TutorialController::kOpponentHeadOrder);
    EXPECT_EQ(markerName(), "tutorial-warning");
    EXPECT_FLOAT_EQ(markerX(), opponent.transform().position().x);
    Dialog* box = openDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->fileName, "tutorial-opponent-note");
    closeDialog();
    EXPECT_FALSE(paused());
    EXPECT_EQ(opponent.headRenderer->sortingOrder, 3);
    test.step(game_test::kFrame);
    EXPECT_EQ(markers(), 0);
    // The next opponent's tile follows 0.4 seconds after the first, 24 frames at 60 a second, so
    // it passes the line within these 40.
    test.frames(40);
    EXPECT_FALSE(paused()) << "the next opponent's tile gets no hint";
}

// Tiles are pooled, so the one remembered for the hint may be another note by the time the box
// closes. The old order is put back only while the head still has kOpponentHeadOrder; the 7 set
// here has to stay.
TEST_F(TutorialControllerTest, TheOpponentCloseLeavesAHeadThatIsNoLongerOnTopAlone) {
    loadLesson({{{1.0f, 0, true}}, {{1.8f, 1, false}}});
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
    BoxBase& opponent = *spawned()[1];
    tapLane(0);
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 3));
    ASSERT_EQ(opponent.headRenderer->sortingOrder, TutorialController::kOpponentHeadOrder);
    // The tile went back to its pool and came out as another note, drawn at its own order.
    opponent.headRenderer->sortingOrder = 7;
    closeDialog();
    EXPECT_EQ(opponent.headRenderer->sortingOrder, 7);
}

TEST_F(TutorialControllerTest, OnlyTheFirstUntouchedLongTileGetsTheLongNoteHintAndNoLongTileAHand) {
    // The first long tile is pressed in the frame it comes within reach, before the scan.
    loadLesson({{{1.0f, 0, true, 0.5f}}, {{2.0f, 1, true, 0.5f}}, {{3.0f, 2, true, 0.5f}}});
    BoxBase* first = nullptr;
    // The way a tile moves in one frame. The wait looks that far ahead, so that the press falls in
    // the very frame in which the tile comes within 1.0 of the line.
    const float step = game->noteSpeed * float(game_test::kFrame);
    ASSERT_TRUE(stepUntil(
        [&] { return game->spawnedCount >= 1 && (first = spawned()[0])->worldY() - step <= hitY() + 1.0f; }, 6));
    engine::InputState::get().script().holdWorld({laneX(0), hitY(), 0}, 40);
    test.step(game_test::kFrame);
    ASSERT_TRUE(first->isTouched);
    EXPECT_FALSE(paused());
    // The touched tile brought no hint and did not use it up: this pause belongs to the second
    // long tile.
    ASSERT_TRUE(stepUntil([&] { return paused(); }, 3));
    BoxBase& second = *spawned()[1];
    EXPECT_TRUE(game->IsBoxTouchLine(second));
    EXPECT_TRUE(tutorial->longNoteShown);
    Dialog* box = openDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->fileName, "tutorial-long-note");
    EXPECT_EQ(markerName(), "tutorial-hand");
    EXPECT_FLOAT_EQ(markerX(), second.transform().position().x);

    // Left to sink after the dialogue: no hand, only the miss hint once it is missed.
    closeDialog();
    bool handSeen = false;
    // The condition runs after each frame, so even a hand shown for a single frame is noticed. The
    // result is not needed: if no pause came, the checks on the miss and the warning fail.
    stepUntil([&] {
        handSeen = handSeen || markerName() == "tutorial-hand";
        return paused();
    }, 5);
    EXPECT_FALSE(handSeen);
    EXPECT_EQ(game->misses, 1);
    EXPECT_EQ(markerName(), "tutorial-warning") << "the first miss";
    closeDialog();
    test.frames(60);
    EXPECT_FALSE(paused()) << "the third long tile gets no hint";
}

// Played with one finger (the mouse): the press that closes the long-note hint is no tap on the
// lanes, and kept down in the tile's lane it holds the tile to its end.
class TutorialPressTest : public TutorialControllerTest {
protected:
    // Without a health bar both readings are -1, and the comparison before and after still holds.
    int health() const { return game->healthBar ? game->healthBar->health : -1; }
    // Closes the hint with a press on the hit line in a lane, kept down past the tile's end.
    void closeWithAPressKeptDown(int lane, bool holdsTile) {
        // The box as the game ships it: over the whole screen, stepping on as the finger lands.
        test.writeContent("tutorial-opponent-note.prefab", R"({"name": "tutorial-opponent-note", "active": false,
            "components": [{"type": "Canvas", "sortingOrder": 50}, {"type": "Image", "color": "#00000066"},
                           {"type": "Dialog", "fileName": "tutorial-opponent-note", "skipOnPress": true}]})");
        // With one long tile as the whole chart, the first pause can only be the long-note hint.
        loadLesson({{{1.0f, 1, true, 1.0f}}});
        ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
        ASSERT_TRUE(tutorial->longNoteShown);
        Dialog* box = openDialog();
        ASSERT_NE(box, nullptr);
        BoxBase& tile = *spawned()[0];
        // The line typed out at once, as a first tap does; the next press closes the box.
        if (box->isTyping()) box->Skip();
        // While a line is still typing, Skip only completes it, so the same box has to be open
        // still.
        ASSERT_EQ(openDialog(), box);
        const int before = health();
        // The tile needs sizeY / noteSpeed seconds to pass the line. A tile of size 6 at speed 4
        // would take 1.5 seconds or 90 frames, and the finger would stay down for 110, well past
        // its end.
        const int holdFrames = int(std::ceil(tile.sizeY / game->noteSpeed * 60)) + 20;
        engine::InputState::get().script().holdWorld({laneX(lane), hitY(), 0}, holdFrames);
        // After one frame the press has closed the box and must not have touched the tile; only in
        // the frames after that is the finger, still down, taken as a hold.
        test.step(game_test::kFrame);
        EXPECT_EQ(openDialog(), nullptr) << "the press closes the box";
        EXPECT_TRUE(playing());
        EXPECT_FALSE(tile.isTouched) << "the closing press is no tap";
        test.frames(3);
        EXPECT_FALSE(tutorial->wrongTapShown) << "nor a wrong tap";
        EXPECT_GE(health(), before) << "no health lost";
        // In lane 1 the tile is taken, in lane 3 it is not. Both presses lie on the hit line, so
        // the lane alone decides.
        EXPECT_EQ(tile.isTouched, holdsTile) << "the finger left down takes the tile under it";
        test.frames(holdFrames);
        if (holdsTile) {
            EXPECT_EQ(game->misses, 0);
            // At least one point for each tile unit begun: a tile 2.5 units long must bring 3 or
            // more.
            EXPECT_GE(game->score, int(std::ceil(tile.sizeY / GameConstants::TileUnit()))) << "the hold is scored";
            EXPECT_FALSE(tutorial->wrongTapShown);
        } else {
            EXPECT_EQ(game->misses, 1) << "nothing held it";
        }
    }
};

TEST_F(TutorialPressTest, KeptDownOnTheTilesLaneItHoldsTheTileAndTheHoldIsScored) { closeWithAPressKeptDown(1, true); }

TEST_F(TutorialPressTest, OnAnotherLaneOnTheLineItIsNoWrongTap) { closeWithAPressKeptDown(3, false); }

// A lesson sets the switch to 0 and has to remember what it was. If the player leaves without a
// resuming tap the old value returns, 2 as 2; once a tap has resumed play it stays at 1, even if
// it was 2 before.
TEST_F(TutorialControllerTest, LeavingBeforeAnyResumingTapPutsTheSwitchBack) {
    struct Case {
        const char* name;
        int before;
        bool tap;
        int after;
    };
    for (const Case& c : std::vector<Case>{{"remote 1", 1, false, 1}, {"remote 2", 2, false, 2}, {"tapped", 2, true, 1}}) {
        SCOPED_TRACE(c.name);
        // Set before the load, because the lesson reads the old value and overwrites it when it
        // starts.
        GameConstants::TutorialOpponentNotes = c.before;
        loadLesson({{{1.0f, 0, true}}});
        ASSERT_TRUE(stepUntil([&] { return paused(); }, 6));
        if (c.tap) tapLane(0);
        engine::GameObject::Destroy(game->gameObject());
        // The switch is restored as the controller goes, so a frame has to pass before it is read.
        test.step(game_test::kFrame);
        EXPECT_EQ(GameConstants::TutorialOpponentNotes, c.after);
    }
}

// Each case removes one text or template and lets the same chart run. A hint that cannot be shown
// must not leave play paused, since there would be no box or hand to end the pause, and the lack
// is reported once.
TEST_F(TutorialControllerTest, AMissingTextOrTemplateIsOneErrorLineAndPlayGoesOn) {
    // The built-in content with the text or template of one case taken away.
    const std::filesystem::path copy = test.contentDir() / "without";
    // Only the built-in root is exchanged for the copy, so that files can be deleted without
    // touching the source folder. The other roots keep their place in the search order.
    std::vector<std::filesystem::path> roots = engine::Resources::roots();
    for (auto& root : roots)
        if (root == std::filesystem::path(IVORAK_CONTENT_SOURCE_DIR)) root = copy;
    engine::Resources::SetRoots(roots);
    struct Case {
        const char* name;
        // Paths that begin with "without/" remove a text from the copy; a bare prefab name removes
        // the template the fixture wrote. Empty removes nothing.
        std::string removed;  // under the test's content folder
        std::string error;
        bool wrongTap;  // the case needs the wrong-tap hint
        std::string dialogTemplate = {};  // in place of the fixture's box
    };
    const std::vector<Case> cases = {
        {"long-note text", "without/maps/tutorial-long-note.txt", "\"maps/tutorial-long-note\"", false},
        {"wrong-tap text", "without/maps/tutorial-wrong-tap.txt", "\"maps/tutorial-wrong-tap\"", true},
        {"opponent-note text", "without/maps/tutorial-opponent-note.txt", "\"maps/tutorial-opponent-note\"", false},
        {"dialogue template", "tutorial-opponent-note.prefab", "\"tutorial-opponent-note\"", true},
        {"hand template", "tutorial-hand.prefab", "\"tutorial-hand\"", false},
        {"a box that names no text", "", "\"tutorial-opponent-note\" names no text", false,
         R"({"name": "tutorial-opponent-note", "active": false, "components": [{"type": "Dialog"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have deleted or replaced a template, so all three are written again
        // first.
        writeTemplates();
        // The copy survives from one case to the next. Copying over it brings back the file the
        // last case deleted.
        std::filesystem::copy(IVORAK_CONTENT_SOURCE_DIR, copy,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (!c.removed.empty()) {
            ASSERT_TRUE(std::filesystem::remove(test.contentDir() / c.removed));
            // The built-in template too, so that nothing stands in for it.
            std::filesystem::remove(copy / c.removed);
        }
        if (!c.dialogTemplate.empty()) test.writeContent("tutorial-opponent-note.prefab", c.dialogTemplate);
        testing_support::LogCapture log;
        // An opponent's tile after the first player's tile, then a long one: two dialogues.
        loadLesson({{{1.0f, 0, true}}, {{1.8f, 1, false}}, {{2.6f, 2, true, 0.5f}}});
        // Without the hand template no pause comes for the first tile. The wait then ends when
        // that tile is more than 1 below the line.
        ASSERT_TRUE(stepUntil([&] { return paused() || (game->spawnedCount > 0 && spawned()[0]->worldY() < hitY() - 1); }, 6));
        if (paused()) tapLane(0);
        if (c.wrongTap) tapLane(3);
        // After the first tile, each pause has to come with a box that can be closed. A frame that
        // is paused with no open box means that nothing will end it.
        bool stuck = false;
        for (int i = 0; i < 60 * 4 && !stuck; ++i) {
            test.step(game_test::kFrame);
            if (openDialog()) closeDialog();
            else stuck = paused();
        }
        EXPECT_FALSE(stuck) << "nothing keeps play paused";
        int errors = 0;
        // Adds 1 for each error line that names TutorialController. Exactly one is expected even
        // where several hints need the missing template, so a repeated report fails too.
        for (const std::string& line : log.errors()) errors += line.find("TutorialController") != std::string::npos;
        EXPECT_EQ(errors, 1) << testing::PrintToString(log.errors());
        EXPECT_TRUE(log.contains(c.error, engine::LogLevel::Error)) << testing::PrintToString(log.errors());
    }
}

// The tiles start moving before the music does, by the time they need to reach the line. A pause
// in that stretch has to hold back the start of the music as well, or the two would drift apart.
TEST_F(TutorialControllerTest, AHintBeforeTheMusicHasStartedLeavesItOneTravelTimeBehindTheTiles) {
    loadLesson({{{3.0f, 0, true}}});
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    tapLane(3);
    ASSERT_TRUE(paused());
    // A pause of 30 frames is far more than the two frames of tolerance below, so a music start
    // that ran on during it would show.
    test.frames(30);
    closeDialog();
    ASSERT_FALSE(paused());
    test.step(game_test::kFrame);
    EXPECT_FALSE(game->musicController->musicPlayer->audioSource->isPlaying()) << "not before its own start";
    ASSERT_TRUE(stepUntil([&] { return game->musicController->musicPlayer->audioSource->isPlaying(); }, 3));
    // When the music begins, the note clock must stand at one travel time, as it would without the
    // pause.
    EXPECT_NEAR(game->noteClock, game->timeMoving, 2 * game_test::kFrame);
}

// The built-in "tutorial" at normal in story mode, from the level model's defaults, played by a
// script: each player's tile tapped in its lane on the frame it reaches the line (long ones held
// for their length), except the first, which is left to sink; the lane under a hand tapped;
// every open box tapped until it closes; one empty lane tapped once while playing.
TEST_F(TutorialControllerTest, TheBuiltInLessonPlaysToTheResult) {
    // Boxes over the whole screen, as the game's: the long-note hint is closed by a press that
    // stays down on its tile, as a player with one finger does.
    test.writeContent("tutorial-opponent-note.prefab", R"({"name": "tutorial-opponent-note", "active": false,
        "components": [{"type": "Canvas", "sortingOrder": 50}, {"type": "Image", "color": "#00000066"},
                       {"type": "Dialog", "fileName": "tutorial-opponent-note", "skipOnPress": true}]})");
    const std::filesystem::path music = test.contentDir() / "StreamingAssets" / "MusicData";
    std::filesystem::create_directories(music);
    for (const char* track : {"tutorial_Inst.mp3", "tutorial_Voices.mp3"})
        std::filesystem::copy_file(std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets" / "MusicData" / track,
                                   music / track);
    engine::GameObject* levelObject = engine::GameObject::Create("LevelController");
    // Kept inactive until songData is set, so that the song list is there when the level model is
    // switched on; the checks below rely on its defaults.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelController>();
    level->songData = engine::Resources::Load<game::SongData>("Data/SongData");
    levelObject->SetActive(true);
    ASSERT_FALSE(level->listLevel.empty());
    ASSERT_EQ(level->GetCurrentSong()->id, "tutorial");
    ASSERT_EQ(level->playMode, game::PlayMode::StoryMode);
    ASSERT_EQ(level->difficulty, game::Difficulty::normal);
    // Opened before the scene loads, because the check at the end allows no error while loading
    // either.
    testing_support::LogCapture log;
    engine::SceneManager::LoadScene("Game");
    test.frames(3);
    game = game::GameController::Instance.get();
    ASSERT_NE(game, nullptr);
    tutorial = game->gameObject()->GetComponent<TutorialController>();
    ASSERT_NE(tutorial, nullptr);

    struct Hint {
        std::string kind;
        float musicTime;
        float markerX;
    };
    std::vector<Hint> hints;
    // The index of each tile that already has its press. A tile stays in its pool's active list
    // for many frames and would otherwise be pressed again in each of them.
    std::vector<int32_t> scripted;
    int32_t firstPlayerTile = -1;
    bool wrongTapDone = false, headOnTopWhileOpen = true;
    int mostMarkers = 0;
    engine::GameObject* lastMarker = nullptr;
    BoxBase* opponentTile = nullptr;
    BoxBase* lessonTile = nullptr;  // the long tile of the long-note hint
    bool lessonPressed = false;
    auto& script = engine::InputState::get().script();
    auto lanePoint = [&](float x) { return engine::Vector3{x, hitY(), 0}; };
    for (int frame = 0; frame < 60 * 90 && !game->resultShown(); ++frame) {
        test.step(game_test::kFrame);
        mostMarkers = std::max(mostMarkers, markers());
        // What the tutorial showed this frame.
        if (tutorial->marker.get() != lastMarker) {
            // A marker counts as new when the pointer changes, so each hint is noted once, in the
            // frame it appears.
            lastMarker = tutorial->marker.get();
            if (lastMarker) {
                std::string kind = markerName();
                // With an open box the kind holds both names, for example "tutorial-long-note
                // tutorial-hand"; a hand alone stays "tutorial-hand".
                if (openDialog()) kind = openDialog()->fileName + " " + kind;
                hints.push_back({kind, musicTime(), markerX()});
                if (tutorial->opponentNoteBox && !opponentTile) opponentTile = tutorial->opponentNoteBox.get();
                if (kind == "tutorial-long-note tutorial-hand")
                    for (const auto& object : game->longBoxPool.active())
                        if (BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
                            box && !box->isOpponent && !box->isTouched && game->IsBoxTouchLine(*box)) {
                            lessonTile = box;
                            // Noting it as scripted keeps the general loop below from pressing it
                            // too, so that the hold proves the closing press took the tile.
                            scripted.push_back(box->boxIndex);  // held by the closing press alone
                        }
            }
        }
        // The stage's opening conversation comes first; a tap a frame reads it through.
        if (Dialog* opening = openingDialog()) {
            opening->Skip();
            // One action a frame: the opening, an open hint and a pause are each dealt with alone,
            // and the tiles are left to the frames in which play runs.
            continue;
        }
        if (Dialog* box = openDialog()) {
            if (opponentTile && box->fileName == "tutorial-opponent-note")
                headOnTopWhileOpen = headOnTopWhileOpen &&
                                     opponentTile->headRenderer->sortingOrder == TutorialController::kOpponentHeadOrder;
            // Waits until the line is typed out, since a press before that would only complete it.
            // Until then the loop falls through to Skip.
            if (box->fileName == "tutorial-long-note" && lessonTile && !box->isTyping()) {
                // Pressed on the hand and kept down past the tile's end.
                if (!lessonPressed)
                    script.holdWorld(lanePoint(markerX()), int(std::ceil(lessonTile->sizeY / game->noteSpeed * 60)) + 20);
                // The hold is scripted once; later frames with the box still open only wait for it
                // to take effect.
                lessonPressed = true;
                continue;
            }
            box->Skip();
            continue;
        }
        if (paused()) {
            // Pauses that come with a box were handled above. What is left is the hand, which is
            // answered with a tap in its lane.
            if (markerName() == "tutorial-hand") script.tapWorld(lanePoint(markerX()));
            continue;
        }
        if (!playing()) continue;
        for (game::ObjectPool* pool : {&game->shortBoxPool, &game->longBoxPool}) {
            for (const auto& object : pool->active()) {
                BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
                if (!box || box->isOpponent || box->isTouched) continue;
                // The first player's tile is remembered and never pressed here, so that it sinks
                // and brings the hand.
                if (firstPlayerTile < 0) firstPlayerTile = box->boxIndex;
                if (box->boxIndex == firstPlayerTile || box->worldY() > hitY()) continue;
                if (std::find(scripted.begin(), scripted.end(), box->boxIndex) != scripted.end()) continue;
                scripted.push_back(box->boxIndex);
                // A long tile is held for its whole length: size 3 at speed 4 is 0.75 seconds, 45
                // frames, and 2 more to reach past its end. A short tile gets a single frame.
                const int frames = box->IsLongNote() ? int(std::ceil(box->sizeY / game->noteSpeed * 60)) + 2 : 1;
                script.holdWorld(lanePoint(box->transform().position().x), frames);
            }
        }
        // The wrong tap after the lesson's hold: a finger on a tile makes a tap beside it no wrong one.
        if (!wrongTapDone && lessonPressed && !script.pending()) {
            for (int lane = 0; lane < 4; ++lane) {
                // A lane with a tile in reach would turn the tap into a hit, so it takes the first
                // lane that has none. If all four are taken, it tries again in the next frame.
                if (!game->getBoxTouched(laneX(lane), 0, 0, false, false).empty()) continue;
                script.tapWorld(lanePoint(laneX(lane)));
                wrongTapDone = true;
                break;
            }
        }
    }
    ASSERT_TRUE(game->resultShown()) << "the song plays to its end";
    // The tile left to sink is no miss either: its hand stops play while it can still be tapped.
    EXPECT_EQ(game->misses, 0);
    ASSERT_NE(lessonTile, nullptr);
    EXPECT_TRUE(lessonPressed);
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_EQ(hints[0].kind, "tutorial-hand");
    // A hand comes once the tile has sunk 0.5 past the line, hence the added 0.5 / noteSpeed. At
    // speed 5 that is 0.1 seconds, and the hint would be due at 5.125.
    EXPECT_NEAR(hints[0].musicTime, 4.8f + 0.225f + 0.5f / game->noteSpeed, 0.05f) << "under the first player's tile";
    EXPECT_EQ(hints[1].kind, "tutorial-opponent-note tutorial-warning");
    // A dialogue hint comes earlier, when the tile is still 1.0 above the line, so the time is
    // subtracted: at speed 5 it would be due at 9.625, 0.2 seconds before the tile reaches the
    // line.
    EXPECT_NEAR(hints[1].musicTime, 9.6f + 0.225f - 1.0f / game->noteSpeed, 0.05f) << "the first opponent's tile after the tap";
    EXPECT_EQ(hints[2].kind, "tutorial-long-note tutorial-hand");
    EXPECT_NEAR(hints[2].musicTime, 17.4f + 0.225f - 1.0f / game->noteSpeed, 0.05f);
    EXPECT_EQ(hints[3].kind, "tutorial-wrong-tap tutorial-warning");
    EXPECT_FLOAT_EQ(hints[3].markerX, 0);
    ASSERT_NE(opponentTile, nullptr);
    EXPECT_TRUE(headOnTopWhileOpen);
    // Taken over all frames, so an old marker that overlapped a new one for a single frame would
    // show as 2.
    EXPECT_EQ(mostMarkers, 1);
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(GameConstants::TutorialOpponentNotes, 1);
    EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

TEST_F(TutorialControllerTest, TheShippedTextsAreLinesOfASpeakerAndASpeech) {
    for (const char* name : {"maps/tutorial-opponent-note", "maps/tutorial-long-note", "maps/tutorial-wrong-tap"}) {
        SCOPED_TRACE(name);
        auto text = engine::Resources::TryLoad<engine::TextAsset>(name);
        ASSERT_TRUE(text);
        int speeches = 0;
        for (const std::string& line : Dialog::SplitLines(text->text)) {
            Dialog::Line parsed;
            // Lines that ParseLine refuses are passed over. The count at the end keeps a text with
            // no readable line at all from passing unnoticed.
            if (!Dialog::ParseLine(line, parsed)) continue;
            EXPECT_FALSE(parsed.speaker.empty()) << line;
            EXPECT_FALSE(parsed.speech.empty()) << line;
            ++speeches;
        }
        EXPECT_GE(speeches, 1);
    }
}

}  // namespace
