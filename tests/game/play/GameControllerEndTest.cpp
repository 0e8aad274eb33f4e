/*
 * Plays songs through GameController to the ways a run can end: death with its timed revival
 * offer, the result and the buttons that leave it, a failed audio load; one more test swaps the
 * singers from the console. Tests of dying need a chart of untouched tiles, while tests of leaving
 * a song build a level model with levels() and then load the "Game" scene. A scripted ads object
 * records requests and can hold an answer until the test releases it, so the states before and
 * after an ad are checked apart. IsTestMode, InGameAds::current and the level object outlive a
 * scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ingame/InGameFixture.h"
#include "GameFixture.h"
#include "LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameStatic.h"
#include "game/ingame/ReplayGame.h"
#include "game/ingame/TimeCountDown.h"
#include "game/online/FrcUpdt.h"
#include "game/play/LevelController.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

using game::GameConstants;
using game::GameController;
using game::GameState;
using game::LevelController;
using game::PlayMode;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::kFrame;
using game_test::TileSpec;
using ingame_test::ScriptedAds;

namespace {

// Tolerance for times that are sampled once per frame: two frames, plus a small margin for
// rounding.
constexpr double kSlack = 2 * kFrame + 1e-4;

// Untouched player tiles that empty the half-full bar by 2.7 s, a tile at 10 s, and enough
// after it to empty a full bar again.
std::string deathChart() {
    // Lanes cycle through 0 to 3. The first loop puts twelve tiles at 0.5 to 2.7 s (0.5 + 0.2 *
    // 11), the single row is the thirteenth tile, and the last loop runs from 11.0 to 14.8 s. The
    // revival test relies on this order when it waits for a spawnedCount of 13.
    std::vector<std::vector<TileSpec>> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({{0.5f + 0.2f * float(i), i % 4, true}});
    rows.push_back({{10.0f, 1, true}});
    for (int i = 0; i < 20; ++i) rows.push_back({{11.0f + 0.2f * float(i), i % 4, true}});
    return chartOf(rows);
}

// Adds to GameFixture an ads object controlled by the test, a level model built on demand, and
// readers for the revival panel. The ads pointer is null until scriptAds() runs, so offerAds()
// needs that call first.
class GameControllerEndTest : public GameFixture {
protected:
    void TearDown() override {
        // The static pointer refers to an object that is kept across scene loads, so it is cleared
        // before the base class does its own teardown.
        game::InGameAds::current = nullptr;
        GameFixture::TearDown();
    }

    // The ads stand-in of this scene; a rewarded interstitial waits for resolve().
    // It outlives the scene, so that what it was asked for can be read after the song is left.
    ScriptedAds* scriptAds() {
        // Created once per test and then reused. A later call wipes the recorded calls and puts
        // the flags back, so counts start again from zero, and a flag the test wants different has
        // to be set after this call.
        if (!ads) {
            engine::GameObject* object = engine::GameObject::Create("Ads");
            engine::GameObject::DontDestroyOnLoad(object);
            ads = object->AddComponent<ScriptedAds>();
        }
        ads->calls.clear();
        ads->interstitialLoaded = false;
        ads->rewardedInterstitialReady = true;
        ads->holdRewardedInterstitial = true;
        game::InGameAds::current = ads;
        return ads;
    }
    // A level model of fixture songs ("id:week"), each with a short chart and track, after a
    // song of week 0 (the first song of the list plays the tutorial); the first given song is
    // current.
    LevelController* levels(std::vector<std::string> songs, PlayMode mode) {
        // With the lead song at index 0, the first song the caller named sits at index 1, which is
        // why listSong[1] supplies the current week and song below.
        songs.insert(songs.begin(), "lead:0");
        auto data = std::make_shared<game::SongData>();
        for (const std::string& entry : songs) {
            // An entry such as "fx:1" splits into the id "fx" and week 1. std::stoi throws if no
            // number follows the colon.
            const auto colon = entry.find(':');
            const std::string id = entry.substr(0, colon);
            auto song = std::make_shared<game::Song>(id, id, "Song " + id, "Singer " + id, true, false, true, false);
            song->week = std::stoi(entry.substr(colon + 1));
            data->listSong.push_back(song);
            test.writeContent("Level/" + id + ".json", chartOf({{{0.5f, 0, true}}}));
            music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / (id + ".mp3"),
                                  music_test::toneWav(3));
        }
        engine::GameObject* object = engine::GameObject::Create("LevelController");
        // The object stays inactive while the component is added and given its songs, so songData
        // is already in place when it is activated.
        object->SetActive(false);
        auto* level = object->AddComponent<LevelController>();
        level->songData = data;
        object->SetActive(true);
        level->currentWeek = data->listSong[1]->week;
        level->StartGame(mode, data->listSong[1]->id, false);
        // Stand-ins for the menus.
        test.writeContent("scenes/Home.scene", R"({"objects": [{"name": "HomeStandIn"}]})");
        test.writeContent("scenes/LevelSelect.scene", R"({"objects": [{"name": "LevelSelectStandIn"}]})");
        return level;
    }
    // Loads "Game" for the level model's current song and plays it (autoplay) to its result.
    void playToResult() {
        // The flag is static and stays set after this helper, so a test that needs untouched tiles
        // turns it off itself.
        GameConstants::IsTestMode = true;
        engine::SceneManager::LoadScene("Game");
        test.step(kFrame);
        // The loaded scene brings a new controller, so the pointer is fetched again after one
        // step. It is handed over through the member because fatal gtest assertions need a
        // function that returns void.
        game = GameController::Instance.get();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(stepUntil([&] { return game->resultShown(); }, 10));
        // The banking checks compare totals with this score, and a score of 0 could not tell
        // banked from not banked.
        ASSERT_GT(game->score, 0);
    }
    std::string activeScene() const {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : "";
    }

    engine::GameObject* revivalPanel() const { return game->gameUI->gReplayScreen.get(); }
    std::string countDownText() const {
        auto* offer = revivalPanel()->GetComponent<game::ReplayGame>();
        return offer->timeCountDown->text->text;
    }
    bool dead() const { return game->state == GameState::GAME_OVER; }
    // Counts the request made when the countdown ends. The revive button asks through
    // ShowRewardedAd, which is not included here.
    int offerAds() const { return ads->count("ShowRewardedInterstitialAd"); }

    ScriptedAds* ads = nullptr;
};

TEST_F(GameControllerEndTest, DeathOffersARevivalCountingThreeToZeroThenAsksForTheAdWithThePanelOff) {
    load(deathChart(), 20);
    scriptAds();
    ASSERT_TRUE(stepUntil([&] { return dead(); }, 10));
    EXPECT_TRUE(revivalPanel()->activeSelf());
    // "3" is already showing at death, so it goes in before the loop, which adds a text when it
    // differs from the last one.
    std::vector<std::string> shown = {countDownText()};
    int zeroFrame = -1;
    int askedFrame = -1;
    // Frames of 17 ms: the countdown's steps come a little over a second apart, as on a device.
    for (int frame = 0; frame < 5 * 60 && askedFrame < 0; ++frame) {
        test.step(0.017);
        // Once the ad is requested the text is no longer read, and the loop ends after this frame.
        // Its limit of 300 frames of 17 ms is 5.1 s, enough for a countdown of a little over
        // three.
        if (offerAds() > 0) askedFrame = frame;
        else if (countDownText() != shown.back()) shown.push_back(countDownText());
        if (shown.back() == "0" && zeroFrame < 0) zeroFrame = frame;
    }
    // The last tile of the first group starts at 2.7 s and the countdown takes about three seconds
    // more, so music that kept running would be well past 3.0 here.
    EXPECT_LT(musicTime(), 3.0f) << "the music paused at death";
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(askedFrame, zeroFrame + 1) << "the ad is asked for the frame after 0 shows";
    EXPECT_FALSE(revivalPanel()->activeSelf());
    EXPECT_EQ(offerAds(), 1);
}

TEST_F(GameControllerEndTest, ARewardedRevivalPlaysOnInStepWithTheMusicAndASecondDeathOffersThreeAgain) {
    load(deathChart(), 20);
    scriptAds();
    // No tile is touched in this run, so the score is set by hand; otherwise a kept score and one
    // reset to zero would look alike.
    game->score = 555;
    ASSERT_TRUE(stepUntil([&] { return dead(); }, 10));
    const int score = game->score;
    const int combo = game->combo;
    const int misses = game->misses;
    ASSERT_TRUE(stepUntil([&] { return offerAds() == 1; }, 5));
    // Answers the held ad. The checks follow without a step, so the full bar has to be there when
    // this call returns.
    ads->resolve();
    EXPECT_EQ(game->healthBar->health, game->healthBar->MaxHealth);
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(game->combo, combo);
    // The resume count-in: 3 s, then play and music together.
    const double revivedAt = now();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 5));
    EXPECT_NEAR(now() - revivedAt, 3.0, kSlack);
    // The 13th tile of the chart starts at 10 s; the next one comes a second later.
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount >= 13; }, 20));
    // Exactly 13 shows that the wait stopped before the tile at 11 s spawned, so lastSpawnedBox is
    // the one at 10 s.
    ASSERT_EQ(game->spawnedCount, 13);
    engine::Ref<game::BoxBase> tenth = game->lastSpawnedBox;
    // The reference is tested before use because the tile may be destroyed while the loop is
    // waiting.
    ASSERT_TRUE(stepUntil([&] { return tenth && tenth->worldY() <= hitY(); }, 20));
    EXPECT_NEAR(musicTime(), 10.225f, kSlack);
    // A revival does not take back misses that were already counted.
    EXPECT_GE(game->misses, misses);

    ASSERT_TRUE(stepUntil([&] { return dead(); }, 15)) << "the tiles after 10 s empty the full bar";
    EXPECT_TRUE(revivalPanel()->activeSelf());
    EXPECT_EQ(countDownText(), "3");
    // The recorded calls are not cleared between the deaths, so the second offer brings the total
    // to 2.
    ASSERT_TRUE(stepUntil([&] { return offerAds() == 2; }, 5)) << "each death has its own offer";
}

TEST_F(GameControllerEndTest, SkipOrNoAdEndsTheSongOnceAndBanksItOnce) {
    struct Case {
        const char* name;
        bool adReady;
        double skipAfter;  // seconds into the offer; negative: never pressed
    };
    for (const Case& c : std::vector<Case>{{"skip at 1.5 s", true, 1.5}, {"no ad ready", false, -1}}) {
        SCOPED_TRACE(c.name);
        LevelController* level = levels({"fx:1"}, PlayMode::StoryMode);
        GameConstants::IsTestMode = false;
        // levels() gave fx a one-tile chart and a short track. Both are overwritten before the
        // scene loads, since this test needs the player to die.
        test.writeContent("Level/fx.json", deathChart());
        music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "fx.mp3", music_test::toneWav(20));
        // Comes after the writes and before the load, so that nothing loaded earlier stands in for
        // the new files.
        engine::Resources::UnloadAll();
        engine::SceneManager::LoadScene("Game");
        test.step(kFrame);
        game = GameController::Instance.get();
        // scriptAds() sets the ready flag to true, so the case's own value goes in afterwards, and
        // before death, when the offer depends on it.
        scriptAds()->rewardedInterstitialReady = c.adReady;
        game->score = 777;  // no tile is touched: a score of its own shows what is banked
        testing_support::LogCapture log;
        ASSERT_TRUE(stepUntil([&] { return dead(); }, 10));
        auto* offer = revivalPanel()->GetComponent<game::ReplayGame>();
        if (c.adReady) {
            // 1.5 s at 60 frames a second is 90 frames, about halfway through the countdown.
            test.frames(int(c.skipAfter * 60));
            offer->Skip();
        }
        // In the frame of death without an ad, at the press with one.
        EXPECT_FALSE(revivalPanel()->activeSelf());
        EXPECT_TRUE(game->gameOverPanel->activeSelf());
        EXPECT_FALSE(offer->timeCountDown->isRunning) << "the countdown's end never comes";
        // 300 frames outlast the three-second countdown, so one that was still running would have
        // ended and asked for an ad.
        test.frames(5 * 60);
        EXPECT_EQ(offerAds(), 0);
        const auto lines = log.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameOver"), 1);
        EXPECT_EQ(level->totalScore, game->score) << "banked once";
        game->gameOver();
        EXPECT_EQ(level->totalScore, game->score) << "a second game over banks nothing";
        // The level object survives scene loads, so it is removed here and the next case starts
        // with a fresh model and total.
        engine::GameObject::Destroy(level->gameObject());
        test.step(kFrame);
    }
}

TEST_F(GameControllerEndTest, TheReviveButtonTakesTheOfferOverSoOneDeathAsksForOneAd) {
    load(deathChart(), 20);
    scriptAds();
    ASSERT_TRUE(stepUntil([&] { return dead(); }, 10));
    test.frames(60);
    // The button's own ad is scripted to fail, so no revival can hide a countdown that went on
    // running.
    ads->rewarded = ScriptedAds::Rewarded::Failure;
    game->gameUI->ShowAdsRewardToRevival();
    // The offer is one second old at the press, so five more seconds go well past the two the
    // countdown had left.
    test.frames(5 * 60);
    EXPECT_EQ(ads->count("ShowRewardedAd(hideLoading)"), 1);
    EXPECT_EQ(offerAds(), 0) << "the countdown stopped with its panel";
    EXPECT_FALSE(game->TakeRevivalAdRequest());
}

TEST_F(GameControllerEndTest, TheTutorialCannotBeLost) {
    load(deathChart(), 20, "tutorial");
    ASSERT_TRUE(stepUntil([&] { return game->healthBar->health == 0; }, 10));
    // Half a second with an empty bar gives a delayed game over time to show itself.
    test.frames(30);
    EXPECT_EQ(game->state, GameState::PLAYING);
    EXPECT_FALSE(revivalPanel()->activeSelf());
}

TEST_F(GameControllerEndTest, LeavingTheResultBanksOnlyForwardOrBackAndGoesToTheMenuOfThePlayMode) {
    struct Case {
        const char* name;
        PlayMode mode;
        void (GameController::*way)();
        bool banks;
        const char* scene;
    };
    // The song list is lead, fx. From fx there is no next song, so Next leads to the menu of the
    // mode, while Previous finds lead and loads "Game" again.
    const std::vector<Case> cases = {
        {"next after the last story song", PlayMode::StoryMode, &GameController::NextLevel, true, "Home"},
        {"next after the last free-play song", PlayMode::FreePlay, &GameController::NextLevel, true, "LevelSelect"},
        {"previous", PlayMode::FreePlay, &GameController::PreviousLevel, true, "Game"},
        {"home", PlayMode::FreePlay, &GameController::GoToHome, false, "LevelSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelController* level = levels({"fx:1"}, c.mode);
        playToResult();
        scriptAds();
        const int score = game->score;
        (game->*c.way)();
        (game->*c.way)();  // a second press while the first runs
        // Both presses have run by now, so banking on each of them would give twice the score.
        EXPECT_EQ(level->totalScore, c.banks ? score : 0);
        engine::Ref<GameController> before(game);
        // For the previous song the target is "Game", the scene already active, so the name alone
        // proves nothing; the old controller must be gone as well.
        ASSERT_TRUE(stepUntil([&] { return activeScene() == c.scene && !before; }, 3));
        EXPECT_EQ(ads->count("ShowAdsAndLoading(main)"), 1);
        engine::GameObject::Destroy(level->gameObject());
        test.step(kFrame);
    }
}

TEST_F(GameControllerEndTest, NextAndReplayGoToTheirSongOnceBehindTheInterstitial) {
    LevelController* level = levels({"fx:1", "fy:1"}, PlayMode::StoryMode);
    playToResult();
    // With an interstitial loaded, the scene change waits for closeInterstitial(), which leaves a
    // gap in which to check the state.
    scriptAds()->interstitialLoaded = true;
    const int score = game->score;
    // Weak: a new controller may take the old one's address.
    engine::Ref<GameController> first(game);
    game->NextLevel();
    game->NextLevel();
    // Home is pressed while Next is under way and must change neither the song nor the total.
    game->GoToHome();
    EXPECT_EQ(level->totalScore, score) << "a double Next banks once";
    EXPECT_EQ(level->GetCurrentSong()->id, "fy") << "and moves one song";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::FrcUpdt>().size(), 1u);
    test.frames(120);
    EXPECT_TRUE(first) << "the next song waits for the ad to close";
    ads->closeInterstitial();
    // Instance may still be the old controller, so its end is checked first. The new one must also
    // have its song before songId is read.
    ASSERT_TRUE(stepUntil([&] {
        return !first && GameController::Instance && GameController::Instance->currentSong();
    }, 3));
    game = GameController::Instance.get();
    EXPECT_EQ(game->songId, "fy");

    // Replay in story mode: the week from its first song, nothing banked.
    ASSERT_TRUE(stepUntil([&] { return game->resultShown(); }, 10));
    // Puts interstitialLoaded back to false, so the replay is not held behind an ad.
    scriptAds();
    engine::Ref<GameController> second(game);
    game->ReplayLevel();

    ASSERT_TRUE(stepUntil([&] {
        return !second && GameController::Instance && GameController::Instance->currentSong();
    }, 3));
    // fx is the first song of week 1; the lead song belongs to week 0 and is passed over.
    EXPECT_EQ(GameController::Instance->songId, "fx");
    // Still the score of fx alone, although fy was played to its result too.
    EXPECT_EQ(level->totalScore, score);
}

TEST_F(GameControllerEndTest, AnAudioLoadErrorLeadsToTheMenu) {
    levels({"fx:1"}, PlayMode::StoryMode);
    // Replaces the good track that levels() wrote, so it has to come after that call and before
    // the load.
    music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "fx.mp3", music_test::corruptMp3());
    engine::SceneManager::LoadScene("Game");
    ASSERT_TRUE(stepUntil([&] { return activeScene() == "Home"; }, 5));
}

TEST_F(GameControllerEndTest, TheConsoleSwapsTheSingersOfTheSongAndBack) {
    load(chartOf({{{30, 0}}}), 40);
    // DebugList's own scene object registered the commands when the scene started.
    auto& console = sdk::Services::console();
    ASSERT_TRUE(console.hasCommand("sc"));
    // Builds the level model without loading "Game" again, so game remains the controller that
    // GameStatic refers to.
    LevelController* level = levels({"fx:1"}, PlayMode::FreePlay);
    ASSERT_TRUE(game::GameStatic::Instance && game::GameStatic::Instance->gameController.get() == game);
    auto* map = engine::GameObject::Create("Stage")->AddComponent<game::MapData>();
    auto* player = engine::GameObject::Create("Player", map->gameObject())->AddComponent<game::Character>();
    auto* opponent = engine::GameObject::Create("Opponent", map->gameObject())->AddComponent<game::Character>();
    // The stage is wired by hand, so the starting order is known and comparing addresses shows the
    // exchange.
    map->player = player;
    map->opponent = opponent;
    game->mapData = map;
    ASSERT_TRUE(console.execute("sc"));
    EXPECT_TRUE(level->isSwapCharacter);
    EXPECT_EQ(map->player.get(), opponent);
    // The same command toggles the swap, so a second run must restore the flag and both pointers.
    ASSERT_TRUE(console.execute("sc"));
    EXPECT_FALSE(level->isSwapCharacter);
    EXPECT_EQ(map->player.get(), player);
    EXPECT_EQ(map->opponent.get(), opponent);
}

}  // namespace
