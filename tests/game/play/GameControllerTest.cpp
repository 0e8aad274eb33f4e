/*
 * Runs the game scene frame by frame and checks how the controller takes a song from count-in to
 * result, through pauses, tile spawning, hits, misses and replay. Tests mostly call load with a
 * chart, a song length and an optional setup that changes the scene before the controller is
 * wired, then move time on with stepUntil or frames. Two clocks carry the timing: noteClock for
 * the tiles and musicTime for the song. The count-in sets the distance between them, one travel
 * time, and pauses have to keep it.
 */
#include "game/play/GameController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera2D.h"
#include "game/GameStatic.h"
#include "game/core/PlayStats.h"
#include "game/ingame/GameUI.h"
#include "game/menus/SettingController.h"
#include "game/online/AdsManager.h"
#include "game/stage/MapData.h"

using game::BoxBase;
using game::GameConstants;
using game::GameController;
using game::GameState;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;
using game_test::TileSpec;

namespace {

// A frame and a little: what a frame-stepped clock can be off by.
constexpr double kSlack = 2 * kFrame + 1e-4;

// Adds the two steps that the timing tests share: choosing the travel time and waiting for the
// start of the count-in.
class GameControllerTest : public GameFixture {
protected:
    // Moves the spawn row so that a tile needs `seconds` at the base speed to reach the line.
    void travelTime(float seconds) {
        // Repeats the controller's camera fit for a 540 by 960 screen: 3.2 / 0.5625 is 5.689, and
        // over the scene's size of 5 that gives about 1.138. The hit line is scaled by the same
        // factor, so the distance is measured from where the line will stand.
        const float k = 3.2f / std::min(540.0f / 960.0f, GameConstants::CameraAspectCap) / 5.0f;
        const float lineY = GameConstants::HitLineY * k;
        // Moves the lanes in height alone. This has to happen in load's setup, since timeMoving
        // comes from the distance found at wiring.
        for (auto& lane : game->lanePoints) {
            engine::Vector3 p = lane->transform().localPosition();
            lane->transform().setLocalPosition({p.x, lineY + seconds * GameConstants::BaseSpeed, p.z});
        }
    }
    // With the opening over, started turns true once the audio is ready, so the return from here
    // marks the beginning of the count-in.
    void waitForAudio() { ASSERT_TRUE(stepUntil([&] { return game->started; }, 2)); }
};

// The tiles begin after |3 - travel| seconds and the music one travel time after them. A travel of
// 1 s gives 2 and 3; a travel of 4 s, longer than the count-in, gives 1 and 5.
TEST_F(GameControllerTest, FirstCountInPlaysTheTilesAtOnceAndTheMusicOneTravelTimeLater) {
    struct Case {
        float travel;
        double playingAfter;  // seconds after the count-in began
        double musicAfter;
    };
    const std::vector<Case> cases = {{1.0f, 2.0, 3.0}, {1.5f, 1.5, 3.0}, {4.0f, 1.0, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("travel time " + std::to_string(c.travel));
        // The tile at 30 s lies far beyond the time checked, so no hit or miss disturbs the
        // clocks.
        load(chartOf({{{30, 0}}}), 40, "fx", [&] { travelTime(c.travel); });
        // Makes sure the setup reached the controller; otherwise the expected times below would
        // belong to another travel time.
        ASSERT_NEAR(game->timeMoving, c.travel, 1e-3);
        waitForAudio();
        const double began = now();
        ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
        EXPECT_NEAR(now() - began, c.playingAfter, kSlack);
        // The play clock starts at startDelay, not at zero, and the music is still silent in this
        // frame.
        EXPECT_FLOAT_EQ(game->playClock, float(game->startDelay));
        EXPECT_EQ(musicTime(), 0.0f);
        ASSERT_TRUE(stepUntil([&] { return musicTime() > 0; }, 10));
        EXPECT_NEAR(now() - began, c.musicAfter, kSlack);
        // When the music starts, the tiles have been moving for one travel time. This lead brings
        // a tile to the line in time with the song.
        EXPECT_NEAR(game->noteClock, c.travel, kSlack);
    }
}

// Unlike the first count-in, a resume takes three seconds whatever the travel time, and the music
// does not wait for the tiles again, because their lead over it already exists.
TEST_F(GameControllerTest, ResumeWaitsThreeSecondsAndPlaysTheMusicAtOnceKeepingThePlayClock) {
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_TRUE(stepUntil([&] { return musicTime() > 2; }, 10));
    game->PauseGame();
    const float clock = game->playClock;
    const float music = musicTime();
    // Half a second of paused frames, enough for music that still ran to show.
    test.frames(30);
    EXPECT_EQ(musicTime(), music);
    game->ResumeGame();
    EXPECT_EQ(game->state, GameState::PREPARING);
    const double resumed = now();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
    EXPECT_NEAR(now() - resumed, 3.0, kSlack);
    EXPECT_NEAR(game->playClock, clock, kSlack);
    // A tenth of a second is far less than the travel time, so music that waited for a new lead
    // would still stand at its old place.
    test.frames(6);
    EXPECT_GT(musicTime(), music) << "the music goes on with the tiles at once";
}

// The pause comes half a second into the count-in. The six seconds that follow outlast it, so a
// countdown still running would have started the tiles by then.
TEST_F(GameControllerTest, APauseDuringTheCountInKeepsTheSongPaused) {
    load(chartOf({{{30, 0}}}), 40);
    waitForAudio();
    test.frames(30);
    game->PauseGame();
    test.frames(60 * 6);
    EXPECT_EQ(game->state, GameState::PAUSE);
    EXPECT_EQ(musicTime(), 0.0f);
    EXPECT_EQ(game->noteClock, 0.0f);
}

// Builds the scene by hand instead of calling load, because it has to act between the moment the
// controller exists and the moment its Start wires the stage.
TEST_F(GameControllerTest, TheSongStartsOnceAfterTheWiringAndTheAudioWhicheverComesLast) {
    test.writeContent("Level/fx.json", chartOf({{{30, 0}}}));
    music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "fx.mp3", music_test::toneWav(40));
    engine::SceneManager::LoadScene("Game");
    test.step(kFrame);
    game = GameController::Instance.get();
    ASSERT_NE(game, nullptr);
    // Set before the next step, in which Start uses it to find the chart and the audio.
    game->songId = "fx";
    // The opening over before the stage is wired: nothing may start yet.
    game->OnStartAnimationsDone();
    // Mode 2 does not wait for the audio, so the missing wiring is what holds the start back here.
    game->startGame(2);
    EXPECT_FALSE(game->started);
    test.step(kFrame);  // Start: the wiring, then the audio a frame or two later
    EXPECT_TRUE(game->stageWired());
    EXPECT_FALSE(game->started) << "the audio is still loading";
    waitForAudio();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
    // A late second opening or audio signal restarts nothing.
    const float clock = game->playClock;
    // The 90 frames are 1.5 s, and the play clock must grow by just that. A second start would
    // have put the game back into a count-in and reset the clock.
    game->OnStartAnimationsDone();
    test.frames(90);
    EXPECT_TRUE(playing());
    EXPECT_NEAR(game->playClock, clock + 1.5f, kSlack);
}

TEST_F(GameControllerTest, AudioReadyBeforeTheOpeningEndsStartsWhenTheOpeningEnds) {
    load(chartOf({{{30, 0}}}), 40);
    // Holding canStart back stands in for an opening still on screen, so the audio becomes ready
    // first.
    game->canStart = false;  // the opening still plays
    ASSERT_TRUE(stepUntil([&] { return game->musicController->CanStartGame(); }, 2));
    test.frames(120);
    EXPECT_FALSE(game->started);
    EXPECT_EQ(game->state, GameState::PREPARING);
    // With the audio loaded, the end of the opening starts the song within this same call, without
    // another frame.
    game->OnStartAnimationsDone();
    EXPECT_TRUE(game->started);
    const double began = now();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
    // Travel takes about 1.225 s on this screen, so the tiles should move after about 1.775 s.
    EXPECT_NEAR(now() - began, std::fabs(3.0 - game->timeMoving), kSlack);
}

// Two conditions are tried apart. Mode 2 skips the wait for the audio but still needs canStart;
// mode 1 needs both, so it does nothing while the audio loads.
TEST_F(GameControllerTest, ModeTwoStartsWithoutTheAudioButNeverBeforeTheOpeningIsOver) {
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_FALSE(game->musicController->CanStartGame());
    game->canStart = false;
    game->startGame(2);
    EXPECT_FALSE(game->started);
    game->canStart = true;
    game->startGame(1);
    EXPECT_FALSE(game->started) << "mode 1 waits for the audio";
    game->startGame(2);
    EXPECT_TRUE(game->started);
}

// Without a heads-up display (no pause button to press) the key pauses and resumes by itself.
TEST_F(GameControllerTest, WithoutAHeadsUpDisplayPKeyPausesPlayResumesAPauseAndLeavesOtherStatesAlone) {
    // Pairs the state before the key press with the one after it. The key leads from play to pause
    // and from pause to the count-in; the other four states keep their value.
    struct Case {
        GameState before;
        GameState after;
    };
    const std::vector<Case> cases = {{GameState::PLAYING, GameState::PAUSE},
                                     {GameState::PAUSE, GameState::PREPARING},
                                     {GameState::PREPARING, GameState::PREPARING},
                                     {GameState::GAME_OVER, GameState::GAME_OVER},
                                     {GameState::PRE_GAME_OVER, GameState::PRE_GAME_OVER},
                                     {GameState::PAUSE_TUTORIAL, GameState::PAUSE_TUTORIAL}};
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_TRUE(stepUntil([&] { return musicTime() > 0.5f; }, 10));
    // Taken away after the song runs, so that the key acts on the controller itself and not
    // through the pause button.
    game->gameUI = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.before));
        // Writes the state directly, so each case starts clean of the count-in that an earlier one
        // may have begun.
        game->state = c.before;
        engine::InputState::get().script().key("p");
        test.frames(2);  // the key is down in the second
        EXPECT_EQ(game->state, c.after);
    }
    // The pause by key stopped the music; nothing else touched it.
    game->state = GameState::PLAYING;
    // The earlier cases left the music paused, so it has to run again before the last key press
    // can be seen to stop it.
    game->musicController->PlayMusic();
    engine::InputState::get().script().key("p");
    test.frames(2);
    const float paused = musicTime();
    test.frames(10);
    EXPECT_EQ(musicTime(), paused);
}

// One kind of pause, by the button or by P, whose panel always shows and whose Play (or P
// again) resumes; a Play while the song plays changes nothing. In each order the music and the
// tiles stay together: the music is as far behind the tiles' clock as before the pause.
TEST_F(GameControllerTest, ThePauseButtonAndPKeyMakeOnePauseThatKeepsMusicAndTilesTogether) {
    // One input and whether the game should be paused after it. Steps of a case run on the same
    // song, so a later one starts from the state the earlier one left.
    struct Step {
        enum Kind { Button, Key, Play } kind;
        bool pausedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"button then P", {{Step::Button, true}, {Step::Key, false}}},
        {"P then Play", {{Step::Key, true}, {Step::Play, false}}},
        {"button then P then Play", {{Step::Button, true}, {Step::Key, false}, {Step::Play, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(chartOf({{{30, 0}}}), 40);
        ASSERT_TRUE(stepUntil([&] { return musicTime() > 1.0f; }, 10));
        game::GameUI* ui = game->gameUI.get();
        ASSERT_TRUE(ui && ui->pauseButton && ui->pausePlayButton);
        engine::GameObject* panel = engine::GameObject::FindByPath("GameHud/PausePanel");
        ASSERT_NE(panel, nullptr);
        // Taken before the first pause as the yardstick. It is about one travel time, and each
        // resume must bring the same distance back.
        const double behind = game->noteClock - musicTime();
        for (const Step& step : c.steps) {
            // Goes through the button's own event, so the wiring of the display is tested along
            // with the pause.
            if (step.kind == Step::Button) ui->pauseButton->onClick.Invoke();
            else if (step.kind == Step::Play) ui->OnPauseScreenPlayButtonClick(panel);
            else {
                engine::InputState::get().script().key("p");
                test.frames(2);  // the key is down in the second
            }
            if (step.pausedAfter) {
                EXPECT_EQ(game->state, GameState::PAUSE);
                EXPECT_TRUE(panel->activeSelf()) << "the pause shows its panel";
                const float paused = musicTime();
                test.frames(30);
                EXPECT_EQ(musicTime(), paused);
            } else {
                EXPECT_FALSE(panel->activeSelf());
                // Returns at once when the song is already playing, as after the extra Play in the
                // third case.
                ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
                test.frames(60);
                EXPECT_TRUE(playing());
                // The music was past 1 s at the pause and runs about another second here, so it
                // must be over 2 s. Had it begun again from zero, it would stand near 1 s.
                EXPECT_GT(musicTime(), 2.0f) << "the music goes on, not over from the start";
                EXPECT_NEAR(game->noteClock - musicTime(), behind, kSlack);
            }
        }
    }
}

// The two halves differ in who paused first. A return from the background ends the pause that
// leaving caused, but a pause already there before leaving has to survive it.
TEST_F(GameControllerTest, TheBackgroundResumesOnlyThePauseItMade) {
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_TRUE(stepUntil([&] { return musicTime() > 0.5f; }, 10));
    ASSERT_TRUE(game::GameStatic::Instance);
    // The screen type is a precondition of what follows, checked here so that a wrong screen does
    // not look like a failed pause.
    ASSERT_EQ(game::GameStatic::Instance->screenType, game::ScreenType::GAME_SCREEN);

    game->OnApplicationPause(true);
    EXPECT_EQ(game->state, GameState::PAUSE);
    game->OnApplicationPause(false);
    EXPECT_EQ(game->state, GameState::PREPARING) << "back from the background: the count-in resumes";
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));

    game->PauseGame();  // the pause button, its panel open
    game->OnApplicationPause(true);
    game->OnApplicationPause(false);
    EXPECT_EQ(game->state, GameState::PAUSE) << "the player's own pause stays under the panel";
}

TEST_F(GameControllerTest, ATileMeetsTheHitLineAtItsStartPlusTheDelays) {
    struct Case {
        const char* name;
        float start;
        float noteDelayMs;
        float pauseAfter;  // seconds of play before a pause; negative: none
        float expected;    // music time at the line
    };
    const std::vector<Case> cases = {
        {"plain", 10.0f, 0, -1, 10.225f},
        {"note delay", 10.0f, 100, -1, 10.325f},
        {"first tile", 1.0f, 0, -1, 1.225f},
        {"pause in the travel time", 1.0f, 0, 0.5f, 1.225f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(chartOf({{{c.start, 1}}}), 20, "fx", [&] { game::SettingController::timeNoteDelay(c.noteDelayMs); });
        ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
        if (c.pauseAfter >= 0) {
            // 0.5 s is 30 frames, less than the 1.225 s of travel, so the music has not begun when
            // the pause comes.
            test.frames(int(c.pauseAfter * 60));
            ASSERT_EQ(musicTime(), 0.0f);
            game->PauseGame();
            test.frames(40);
            game->ResumeGame();
            ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
            // Another 0.5 s still leaves about 0.225 s of travel. A resume that started the music
            // at once would show a time above zero here.
            test.frames(30);  // of the 0.725 s of travel left
            EXPECT_EQ(musicTime(), 0.0f) << "the music waits out the rest of the travel time";
        }
        // Stops in the first frame with the tile at or below the line, so the time read may be
        // late by a frame; kSlack allows for that.
        ASSERT_TRUE(stepUntil([&] {
            BoxBase* box = game->lastSpawnedBox.get();
            return box && box->worldY() <= hitY();
        }, 20));
        EXPECT_NEAR(musicTime(), c.expected, kSlack);
        // The delay is a setting outside the scene, so it is put back to zero for whatever runs
        // after this case.
        game::SettingController::timeNoteDelay(0);
    }
}

// Distance is 6.5 + 2.9 * k, with k the camera size over 5. On the default screen that is about
// 9.8, which at speed 8 takes 1.225 s.
TEST_F(GameControllerTest, NoteSpeedAndCameraFit) {
    load(chartOf({{{30, 0}}}), 40);
    EXPECT_FLOAT_EQ(game->noteSpeed, 8);
    EXPECT_NEAR(game->timeMoving, game->distanceMoving / 8, 1e-5);

    testing_support::LogCapture log;
    // Travel time is distance over speed, so a speed of zero would make it infinite. The
    // controller raises it to kMinNoteSpeed and logs that; a negative speed ends at the same
    // minimum.
    game->ChangeSpeed(0);
    EXPECT_GT(game->noteSpeed, 0);
    EXPECT_TRUE(std::isfinite(game->timeMoving));
    EXPECT_TRUE(log.contains("too slow"));
    game->ChangeSpeed(-3);
    EXPECT_EQ(game->noteSpeed, GameController::kMinNoteSpeed);

    struct Screen {
        int width, height;
        float size;
    };
    // The size is 3.2 over the width to height ratio, with that ratio capped: 1080 / 1920 is
    // 0.5625 and gives 5.689, while 1536 / 2048 is 0.75 but gives 5.333, as if it were 0.6.
    for (const Screen& s : std::vector<Screen>{{1080, 1920, 5.689f}, {1536, 2048, 5.333f}, {540, 960, 5.689f}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        load(chartOf({{{30, 0}}}), 40, "fx", [&] { engine::Screen::setSize(s.width, s.height); });
        EXPECT_NEAR(game->gameCamera->orthographicSize, s.size, 1e-3);
        const float k = s.size / 5.0f;  // the scene's camera
        EXPECT_NEAR(game->hitLine->transform().localPosition().y, -2.9f * k, 1e-3);
        EXPECT_NEAR(game->topLine->transform().localPosition().y, 5.0f * k, 1e-3);
        EXPECT_NEAR(game->distanceMoving, 6.5f + 2.9f * k, 1e-3);
    }
}

// One chart covers the separate rules of placing a tile, with the boxes indexed in spawning order.
// The row of three therefore takes indexes 5 to 7 and the tile without notes is index 8.
TEST_F(GameControllerTest, SpawnedTilesTakeTheirSizeLaneSideAndRowPlace) {
    testing_support::LogCapture log;
    // Rows: sizes, then lanes from ids, then a row of three with different starts.
    load(chartOf({{{1.0f, 0, true, 0}},
                  {{1.2f, 1, true, 2.8f / 8}},
                  {{1.4f, 2, true, 2.79f / 8}},
                  {{1.6f, 6, false}},
                  {{1.8f, -3, true}},
                  {{2.0f, 0}, {2.1f, 1}, {2.3f, 3}},
                  {{2.6f, 2, true, 0, false}}}),
         20);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 9; }, 10));
    std::vector<BoxBase*> boxes = spawned();
    ASSERT_EQ(boxes.size(), 9u);

    // A tile shorter than the long limit takes the fixed size 1.6, even with a duration of zero. A
    // duration of 2.8 / 8 s at speed 8 gives exactly 2.8 and is already long; 2.79 is not.
    EXPECT_FLOAT_EQ(boxes[0]->sizeY, 1.6f);
    EXPECT_FALSE(boxes[0]->IsLongNote());
    EXPECT_TRUE(boxes[1]->IsLongNote());
    EXPECT_NEAR(boxes[1]->sizeY, 2.8f, 1e-5);
    EXPECT_FALSE(boxes[2]->IsLongNote());
    EXPECT_EQ(boxes[2]->transform().localScale(), engine::Vector3(1.6f, 1.6f, 0));
    EXPECT_TRUE(game->longBoxPool.active().size() == 1u);

    // Id 6 wraps to lane 2 and keeps 6 for the singer. A negative id has no lane to wrap to, so it
    // falls back to lane 0 and is logged.
    EXPECT_EQ(boxes[3]->lane, 2);
    EXPECT_TRUE(boxes[3]->isOpponent);
    EXPECT_EQ(boxes[3]->singIndex, 6);
    EXPECT_EQ(boxes[4]->lane, 0);
    EXPECT_TRUE(log.contains("Anim index error -3"));
    EXPECT_FALSE(log.contains("Anim index error 6")) << "ids past 3 are the opponent's own poses";

    // Tiles of one row stand at one height even though their starts are 2.0, 2.1 and 2.3: the row
    // decides the place, not the single tile.
    for (int i : {6, 7}) EXPECT_FLOAT_EQ(boxes[size_t(i)]->transform().localPosition().y, boxes[5]->transform().localPosition().y);
    EXPECT_EQ(boxes[7]->transform().localPosition().x, game->lanePoints[3]->transform().localPosition().x);
    EXPECT_EQ(boxes[0]->transform().localPosition().z, 0.0f) << "the song's first tile stands at its lane point's depth";
    EXPECT_EQ(boxes[1]->transform().localPosition().z, 1.0f);

    // The chart's first note now carries its tile's start; a tile without notes is placed by
    // its own start time.
    EXPECT_FLOAT_EQ(boxes[0]->notes->front().startTime, 1.0f);
    EXPECT_TRUE(boxes[8]->notes->empty());
    // The starts are 2.6 and 1.0, so 1.6 s at speed 8 puts them 12.8 units apart. The tolerance is
    // a little over one frame of movement, which is about 0.13.
    EXPECT_NEAR(boxes[8]->transform().localPosition().y - boxes[0]->transform().localPosition().y, 1.6f * 8, 0.2f);

    // The chain runs in spawning order.
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i - 1]->nextBox.get(), boxes[i]);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->boxIndex, int(i) + 1);
}

// After a gap longer than the travel time both earlier tiles are back in the pool; the one
// taken again for the next spawn must not lead on to its old successor, whose side the camera
// would turn to, until that spawn's own successor is linked.
TEST_F(GameControllerTest, ATileTakenFromThePoolHasNoNextTileUntilOneIsLinked) {
    // The gap from 1.2 to 8.0 far exceeds the travel time, so the short pool has no active tile
    // left when the third one spawns.
    load(chartOf({{{1.0f, 0}}, {{1.2f, 1, false}}, {{8.0f, 2}}, {{9.0f, 3, false}}}), 12);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 2; }, 10));
    std::vector<BoxBase*> first = spawned();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(stepUntil([&] { return game->shortBoxPool.active().empty(); }, 10)) << "both have passed";
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 3; }, 10));
    BoxBase* reused = game->lastSpawnedBox.get();
    // Proves that the third spawn is an old object; with a fresh one the check for an empty link
    // would show nothing.
    ASSERT_TRUE(reused == first[0] || reused == first[1]) << "taken from the pool";
    EXPECT_EQ(reused->nextBox.get(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4; }, 10));
    EXPECT_EQ(reused->nextBox.get(), game->lastSpawnedBox.get());
    EXPECT_EQ(game->lastSpawnedBox->nextBox.get(), nullptr);
}

// An opponent tile is hidden when it starts within 0.5 s of the end of the player's last tile.
// That end is 1.0 + 0.2 = 1.2, so a start at 1.7 is hidden and one at 1.71 is shown.
TEST_F(GameControllerTest, OpponentTilesAreShownByTheGapTheSettingAndTheTutorial) {
    struct Case {
        const char* name;
        std::vector<std::vector<TileSpec>> rows;
        bool displayOpNote;
        const char* song;
        int tutorialOpponentNotes;
        bool visible;  // of the last tile, the opponent's
    };
    const std::vector<Case> cases = {
        {"no player tile yet", {{{1.0f, 0, false}}}, true, "fx", 1, true},
        {"0.5 s after the player's end", {{{1.0f, 0, true, 0.2f}}, {{1.7f, 1, false}}}, true, "fx", 1, false},
        {"0.51 s after", {{{1.0f, 0, true, 0.2f}}, {{1.71f, 1, false}}}, true, "fx", 1, true},
        {"setting off", {{{1.0f, 0, false}}}, false, "fx", 1, false},
        {"tutorial while hidden", {{{1.0f, 0, false}}}, true, "tutorial", 0, false},
        {"tutorial once shown", {{{1.0f, 0, false}}}, true, "tutorial", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(chartOf(c.rows), 10, c.song, [&] {
            game::SettingController::isDisplayOpNote(c.displayOpNote);
            GameConstants::TutorialOpponentNotes = c.tutorialOpponentNotes;
        });
        // Waits for all tiles of the case, so that lastSpawnedBox is the opponent's tile and not
        // the player's before it.
        int tiles = 0;
        for (const auto& row : c.rows) tiles += int(row.size());
        ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == tiles; }, 10));
        BoxBase* last = game->lastSpawnedBox.get();
        EXPECT_TRUE(last->isOpponent);
        EXPECT_EQ(last->isVisible, c.visible);
        // The flag and the renderer are checked apart, since the flag alone would not show that
        // the picture follows it.
        EXPECT_EQ(last->headRenderer->enabled(), c.visible);
        // Leaves the display setting on after a case that turned it off.
        game::SettingController::isDisplayOpNote(true);
    }
}

// The note count is 3 while the rows hold 1, 3 and 1 tiles. The second row takes the total from 1
// to 4, so it is spawned whole and the third row is left out.
TEST_F(GameControllerTest, SpawningStopsAtTheNoteCountAfterTheRowThatCrossesIt) {
    load(chartOf({{{1.0f, 0}}, {{1.2f, 1}, {1.2f, 2}, {1.2f, 3}}, {{1.4f, 0}}}, 3), 10);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 4; }, 5));
    test.frames(60);
    EXPECT_EQ(game->spawnedCount, 4) << "the crossing row whole, nothing after it";
    std::vector<BoxBase*> boxes = spawned();
    ASSERT_EQ(boxes.size(), 4u);
    // The last mark belongs to the tile that reaches the note count, the third, and not to the
    // last one spawned.
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isLastBox, i == 2) << i;
}

TEST_F(GameControllerTest, UntouchedPlayerTilesAreMissedOncePooledAndPassedWhileOpponentTilesPlayThemselves) {
    // Keeps the song going after the misses, which this test provokes on purpose.
    GameController::notDie = true;
    load(chartOf({{{1.0f, 0, true}}, {{1.3f, 1, false}}, {{1.6f, 2, false, 0.6f}}, {{2.6f, 3, true, 0.5f}}}), 10);
    int missEvents = 0;
    game->onMissOrWrongTapBox.add([&](BoxBase* box) {
        // A tile that was let through is reported without a box, so listeners of this event have
        // to accept null.
        EXPECT_EQ(box, nullptr);
        ++missEvents;
    });
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4; }, 5));
    // The pointers are collected while all four tiles are on their way, and remain usable later
    // because a passed tile returns to its pool and is not destroyed.
    std::vector<BoxBase*> boxes = spawned();
    BoxBase& longOpponent = *boxes[2];
    ASSERT_TRUE(longOpponent.IsLongNote());
    ASSERT_TRUE(stepUntil([&] { return longOpponent.isTouched; }, 5));
    EXPECT_TRUE(boxes[1]->isTouched) << "the short one played at the line first";
    EXPECT_TRUE(longOpponent.isHolding);
    EXPECT_FALSE(longOpponent.isEnded) << "held until its top reaches the line";
    ASSERT_TRUE(stepUntil([&] { return longOpponent.isEnded; }, 5));
    // The end is noticed in a frame, not at the exact crossing. At speed 8 a frame moves about
    // 0.13, hence the margins on the anchor and the held distance.
    EXPECT_LE(longOpponent.getTopAnchor(), hitY() + 0.2f);
    EXPECT_GT(longOpponent.heldDistance, longOpponent.sizeY - 0.3f);

    ASSERT_TRUE(stepUntil([&] { return game->boxesPassed == 4; }, 10));
    // Four tiles pass but two belong to the player, and just those count as misses and towards
    // playerBoxesPassed.
    EXPECT_EQ(game->misses, 2);
    EXPECT_EQ(missEvents, 2);
    EXPECT_EQ(game->playerBoxesPassed, 2);
    EXPECT_EQ(game->score, 0) << "the opponent scores nothing";
    EXPECT_FLOAT_EQ(game->GetAccuracy(), 0);
    EXPECT_EQ(game->shortBoxPool.active().size(), 0u);
    // Each kind returns to its own pool, two short and two long, and is switched off there.
    EXPECT_EQ(game->shortBoxPool.free().size(), 2u);
    EXPECT_EQ(game->longBoxPool.free().size(), 2u);
    for (BoxBase* box : boxes) EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(GameControllerTest, APausedTileIsMissedOnlyOncePlayResumes) {
    load(chartOf({{{1.0f, 0, true}}}), 10);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 1; }, 5));
    BoxBase& box = *game->lastSpawnedBox;
    game->PauseGame();
    // Puts the tile below the bottom line by hand, so the miss is due at once and the pause is
    // what holds it back.
    placeAt(box, game->bottomLine->transform().localPosition().y - 0.5f);
    test.frames(10);
    EXPECT_EQ(game->misses, 0);
    EXPECT_FALSE(box.enteredBottom);
    // Sets the state directly to skip the three-second count-in; a single frame of play must then
    // be enough for the miss.
    game->state = GameState::PLAYING;
    test.step(kFrame);
    EXPECT_EQ(game->misses, 1);
}

// Two of the three tiles are the player's, so perfects and hits stop at 2 while three tiles pass.
// The accuracy of 100 shows that the opponent's tile is left out of the reckoning.
TEST_F(GameControllerTest, TestModeHitsEveryPlayerTileAtTheBottomLineAndHoldsLongOnesWhole) {
    GameConstants::IsTestMode = true;
    load(chartOf({{{1.0f, 0, true}}, {{1.5f, 1, true, 0.6f}}, {{2.5f, 2, false}}}), 10);
    EXPECT_NEAR(game->bottomLine->transform().localPosition().y, -2.85f * game->gameCamera->orthographicSize / 5, 1e-4);
    ASSERT_TRUE(stepUntil([&] { return game->boxesPassed == 3; }, 10));
    EXPECT_EQ(game->misses, 0);
    EXPECT_EQ(game->perfects, 2);
    EXPECT_EQ(game->playerHits, 2);
    std::vector<BoxBase*> boxes = spawned();
    EXPECT_EQ(boxes[0]->touchState, game::BonusState::PERFECT);
    EXPECT_TRUE(boxes[1]->isEnded);
    // In test mode the whole length counts as held, an exact value, unlike the opponent's hold,
    // which may fall a frame short.
    EXPECT_FLOAT_EQ(boxes[1]->heldDistance, boxes[1]->sizeY);
    EXPECT_FLOAT_EQ(game->GetAccuracy(), 100);
    EXPECT_FLOAT_EQ(game->GetPerfectPercent(), 100);
}

// A three-second song and no stage with an ending, so the result must already be there when the
// state first reads PRE_GAME_OVER.
TEST_F(GameControllerTest, WithoutAnEndingTheResultComesInTheFrameTheMusicEnds) {
    load(chartOf({{{0.5f, 0, true}}}), 3);
    ASSERT_TRUE(stepUntil([&] { return game->state == GameState::PRE_GAME_OVER; }, 10));
    EXPECT_TRUE(game->resultShown());
    EXPECT_TRUE(game->canStart);
    ASSERT_TRUE(game->nextSceneLoad);
    // Keeps the first handle to compare: asking again must return without replacing a load that is
    // already under way.
    auto load = game->nextSceneLoad;
    game->StartLoadNextLevel();
    EXPECT_EQ(game->nextSceneLoad, load) << "one background load a scene";
    const int passed = game->boxesPassed;
    const float noteClock = game->noteClock;
    // Half a second past the end, in which neither the tile clock nor the count of passed tiles
    // may move.
    test.frames(30);
    EXPECT_EQ(game->noteClock, noteClock) << "the tiles stop";
    EXPECT_EQ(game->boxesPassed, passed);
}

// Writes a valid chart next to a damaged audio file, so the failure can come from the audio alone.
// The song must then stay unstarted and the log must name it.
TEST_F(GameControllerTest, AudioThatNeverLoadsIsReportedByName) {
    testing_support::LogCapture log;
    test.writeContent("Level/broken.json", chartOf({{{1.0f, 0}}}));
    music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "broken.mp3", music_test::corruptMp3());
    engine::SceneManager::LoadScene("Game");
    test.step(kFrame);
    game = GameController::Instance.get();
    game->songId = "broken";
    test.frames(10);
    EXPECT_TRUE(log.contains("'broken' could not be loaded"));
    EXPECT_FALSE(game->started);
}

TEST_F(GameControllerTest, PoolsStopGrowingOnceTheScreenIsFull) {
    std::vector<std::vector<TileSpec>> rows;
    // Tiles come 0.1 s apart; one in seven lasts 0.5 s and is therefore long, and one in three is
    // the opponent's, so both pools are in steady use.
    for (int i = 0; i < 120; ++i) rows.push_back({{1.0f + 0.1f * float(i), i % 4, i % 3 != 0, i % 7 == 0 ? 0.5f : 0.0f}});
    GameConstants::IsTestMode = true;
    load(chartOf(rows), 20);
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 40; }, 10));
    // By the fortieth tile about four seconds of chart have passed, over three travel times, so
    // tiles are already coming back. The remaining 80 have to be served from the objects that
    // exist.
    const size_t grown = game->pooledObjectCount();
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 120; }, 20));
    EXPECT_EQ(game->pooledObjectCount(), grown);
}

// A single press runs down and up again, while a looped one stops at the bottom until it is
// released. Lane 1 shows the first, lane 2 the second, and lane 0 stays untouched as the control.
TEST_F(GameControllerTest, LaneKeysPressDownAndComeBackAndAHeldKeyStaysDown) {
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_EQ(game->laneKeys.size(), 4u);
    auto keyY = [&](int lane) { return game->laneKeys[size_t(lane)]->transform().localPosition().y; };
    game->PlayTouchAnim(1);
    game->StartLoopTouchAnim(2);
    EXPECT_TRUE(game->laneKeys[1]->isPlaying);
    EXPECT_FALSE(game->laneKeys[1]->loop);
    EXPECT_TRUE(game->laneKeys[2]->loop);
    test.frames(6);  // 0.1 s
    EXPECT_NEAR(keyY(1), -0.18f, 1e-4);
    EXPECT_NEAR(keyY(2), -0.18f, 1e-4);
    // Thirteen frames in all, about 0.22 s: time enough for 0.1 s down and 0.1 s back.
    test.frames(7);
    EXPECT_NEAR(keyY(1), 0, 1e-4);
    EXPECT_NEAR(keyY(2), -0.18f, 1e-4) << "held down";
    EXPECT_EQ(keyY(0), 0.0f);
    // Ends the hold; the key must then rise by itself within the next seven frames, although
    // isPlaying is already false.
    game->StopLoopTouchAnime(2);
    EXPECT_FALSE(game->laneKeys[2]->isPlaying);
    test.frames(7);
    EXPECT_NEAR(keyY(2), 0, 1e-4);
    game->PlayTouchAnim(7);  // no such lane: nothing
    game->PlayTouchAnim(-1);
}

// Ids 3 and 2 ask for lanes that are gone and fall back to the last one left, lane 1. The two long
// tiles find no template and yield no box, yet they still count as spawned, so the count reaches
// 4.
TEST_F(GameControllerTest, MissingLanesAndTemplatesAreLoggedOnceAndNeverCrash) {
    testing_support::LogCapture log;
    load(chartOf({{{1.0f, 3}}, {{1.2f, 2}}, {{1.4f, 1, true, 1.0f}}, {{1.6f, 0, true, 1.0f}}}), 10, "fx", [&] {
        game->lanePoints.resize(2);  // a scene with two lanes
        game->longBoxTemplate = nullptr;
    });
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 4; }, 5));
    std::vector<BoxBase*> boxes = spawned();
    ASSERT_EQ(boxes.size(), 2u) << "long tiles have no template";
    EXPECT_EQ(boxes[0]->lane, 1);
    EXPECT_EQ(boxes[1]->lane, 1);
    EXPECT_EQ(boxes[0]->transform().localPosition().x, game->lanePoints[1]->transform().localPosition().x);
    int laneLines = 0, templateLines = 0;
    // Adds 1 for each line that holds the text. Two tiles hit each problem, so a total of 1 shows
    // that the second was not logged again.
    for (const std::string& line : log.lines()) {
        laneLines += line.find("has no lane point") != std::string::npos;
        templateLines += line.find("no long tile template") != std::string::npos;
    }
    EXPECT_EQ(laneLines, 1);
    EXPECT_EQ(templateLines, 1);
    EXPECT_FALSE(boxes[1]->isLastBox) << "the last tile is the chart's fourth, which had no template";
}

// Sets up the state of a running opening by hand, with a routine that would wait 100 s, so that
// anything finished here was finished by the skip.
TEST_F(GameControllerTest, SkippingAnAnimationFinishesItHidesItsObjectsAndRestoresTheDisplay) {
    load(chartOf({{{30, 0}}}), 40);
    engine::GameObject* root = engine::GameObject::Create("TestStage");
    auto* stage = root->AddComponent<game::MapData>();
    engine::GameObject* opening = engine::GameObject::Create("Opening", root);
    engine::GameObject* ending = engine::GameObject::Create("Ending", root);
    stage->openingAnimations.emplace_back(opening);
    stage->endingAnimations.emplace_back(ending);
    game->mapData = stage;
    int done = 0;
    // Counts how often the hand-over runs. Two skips must give 1, since a second run would start
    // what follows the animation again.
    game->animationDoneAction = [&] { ++done; };
    game->animationRoutine = game->StartRoutine([]() -> engine::Routine { co_await engine::WaitForSeconds{100}; }());
    game->animationIsOpening = true;  // the opening gives way to the song and its display
    game->hitLine->SetActive(false);
    game->SkipAnimation();
    game->SkipAnimation();  // nothing plays any more: the hand-over is not run again
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game->animationRoutine.isRunning());
    EXPECT_FALSE(opening->activeSelf());
    EXPECT_FALSE(ending->activeSelf());
    EXPECT_TRUE(game->hitLine->activeSelf());
}

// The value 1 keeps the banner in play; 0 and -1 both hide it, so a negative value does not count
// as set.
TEST_F(GameControllerTest, ResumeHidesTheBannerUnlessTheGameShowsItInPlay) {
    struct Case {
        int bannerInGame;
        bool bannerStays;
    };
    load(chartOf({{{30, 0}}}), 40);
    engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    ASSERT_TRUE(game::AdsManager::Instance);
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {-1, false}}) {
        SCOPED_TRACE(c.bannerInGame);
        GameConstants::BannerInGame = c.bannerInGame;
        // Asks for the banner anew in each case, because an earlier resume may have hidden it.
        game::AdsManager::Instance->showBannerView();
        game->PauseGame();
        game->ResumeGame();
        EXPECT_EQ(game::AdsManager::Instance->isBannerWanted, c.bannerStays);
    }
}

// The manager is added after load and nothing has asked for a banner yet, so the request seen at
// the end comes from the result.
TEST_F(GameControllerTest, TheResultShowsTheBanner) {
    load(chartOf({{{0.5f, 0, true}}}), 3);
    engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    ASSERT_FALSE(game::AdsManager::Instance->isBannerWanted);
    ASSERT_TRUE(stepUntil([&] { return game->resultShown(); }, 10));
    EXPECT_TRUE(game::AdsManager::Instance->isBannerWanted);
}

// Each call is tried from its own state and from others. PAUSE stays PAUSE under both, so the
// tutorial can neither take over nor end the player's pause.
TEST_F(GameControllerTest, TheTutorialPausesOnlyPlayAndResumesOnlyItsOwnPause) {
    load(chartOf({{{30, 0}}}), 40);
    ASSERT_TRUE(stepUntil([&] { return musicTime() > 0.5f; }, 10));
    struct Case {
        GameState before;
        // Chooses the method per case, so pausing and resuming run through the same loop.
        void (GameController::*call)();
        GameState after;
    };
    const std::vector<Case> cases = {
        {GameState::PLAYING, &GameController::PauseTutorial, GameState::PAUSE_TUTORIAL},
        {GameState::PAUSE, &GameController::PauseTutorial, GameState::PAUSE},
        {GameState::PAUSE_TUTORIAL, &GameController::ResumeTutorial, GameState::PLAYING},
        {GameState::PAUSE, &GameController::ResumeTutorial, GameState::PAUSE},
        {GameState::PRE_GAME_OVER, &GameController::ResumeTutorial, GameState::PRE_GAME_OVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.before));
        game->state = c.before;
        (game->*c.call)();
        EXPECT_EQ(game->state, c.after);
    }
    game->state = GameState::PLAYING;
    game->PauseTutorial();
    const float music = musicTime();
    const float noteClock = game->noteClock;
    // Both clocks are read over the same frames, because music and tiles have to stop together to
    // stay in step afterwards.
    test.frames(20);
    EXPECT_EQ(musicTime(), music) << "the music waits with the tiles";
    EXPECT_EQ(game->noteClock, noteClock);
    game->ResumeTutorial();
    // A tutorial resume has no count-in, so five frames are enough to hear the music move on.
    test.frames(5);
    EXPECT_GT(musicTime(), music);
}

TEST_F(GameControllerTest, GameSpeedChangesOnlyForANewPositiveFactor) {
    load(chartOf({{{30, 0}}}), 40);
    struct Case {
        float factor;
        bool changed;
        float speed;  // afterwards
    };
    // The order matters, since each case starts from the speed the last one left: 1.5 is a change
    // the first time and none the second. Zero and negative factors leave the speed as it was.
    for (const Case& c : std::vector<Case>{{1, false, 1}, {0, false, 1}, {-2, false, 1}, {1.5f, true, 1.5f}, {1.5f, false, 1.5f}, {1, true, 1}}) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(game->changeGameSpeed(c.factor), c.changed);
        EXPECT_EQ(game->gameSpeed, c.speed);
        EXPECT_EQ(engine::Time::timeScale(), c.speed);
    }
    EXPECT_EQ(game->GetScoreBonusByGameSpeed(), 0);
    game->changeGameSpeed(1.75f);
    EXPECT_EQ(game->GetScoreBonusByGameSpeed(), 7);
    // The factor also sets the engine's time scale, which is shared by the program, so it goes
    // back to 1 at the end.
    game->changeGameSpeed(1);
}

// Plays far enough to fill the counters, the score and the pools, then replays in the middle of
// the song, with the tile at 5.0 not yet passed.
TEST_F(GameControllerTest, ReplayPutsTheSongBackToItsStart) {
    GameConstants::IsTestMode = true;
    load(chartOf({{{1.0f, 0}}, {{1.2f, 1}}, {{1.4f, 2, false}}, {{5.0f, 3}}}), 10);
    ASSERT_TRUE(stepUntil([&] { return game->boxesPassed == 3; }, 10));
    ASSERT_GT(game->score, 0);
    const int plays = game::PlayStats::GetSongPlayCount();
    game->replay();
    // A replay counts as another play of the song.
    EXPECT_EQ(game::PlayStats::GetSongPlayCount(), plays + 1);
    for (int counter : {game->score, game->spawnedCount, game->boxesEntered, game->boxesPassed, game->playerBoxesPassed,
                        game->combo, game->misses, game->perfects})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(game->noteClock, 0.0f);
    EXPECT_EQ(game->playClock, 0.0f);
    // Tiles are placed relative to this container, so a leftover offset would shift the spawned
    // tiles of the new run.
    EXPECT_EQ(game->boxContainer->transform().localPosition(), engine::Vector3(0, 0, 0));
    for (const game::ObjectPool* pool : {&game->shortBoxPool, &game->longBoxPool})
        EXPECT_TRUE(pool->free().empty() && pool->active().empty()) << "every tile destroyed";
    // The chart is read on from these two indexes, so both must return to zero for the first row
    // to come again.
    EXPECT_EQ(game->musicController->segmentIndex, 0);
    EXPECT_EQ(game->musicController->rowIndex, 0);
    // The audio stays loaded through a replay, so the next start need not wait for it.
    EXPECT_TRUE(game->musicController->CanStartGame());
    EXPECT_FLOAT_EQ(game->noteSpeed, 8);
}

}  // namespace
