/*
 * Plays the in-game HUD prefab against a scripted controller and scripted ads, both of which
 * record the calls they get. A press is queued with input().press() and takes effect while frames
 * run, mostly inside play(), so the checks come after that. The tests compare which HUD pieces are
 * on, the recorded calls in their order, and the log. Times are compared to within about one
 * frame, since nothing is seen between frames. Two derived fixtures add what the game-over and
 * revival panels need.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "InGameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager2.h"
#include "game/ingame/GameUI.h"
#include "game/online/AdsManager.h"

using engine::GameObject;
using engine::LogLevel;
using game::GameConstants;
using game::GameUI;
using ingame_test::InGameFixture;
using ingame_test::ScriptedAds;

namespace {

class GameUITest : public ::testing::Test, public InGameFixture {
protected:
    void SetUp() override {
        hud = place("ingame/GameHud");
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<GameUI>();
        ASSERT_NE(ui, nullptr);
        frames(1);
        // Every line contains the empty text, so this bars any warning at all from the HUD's first
        // frame.
        EXPECT_FALSE(log.contains("", LogLevel::Warning)) << "the HUD prefab reads cleanly";
    }
    GameObject* at(const std::string& path) const { return hud->Find(path); }
    // A missing piece counts as off, so a false answer does not tell a hidden piece from an absent
    // one. The object's own switch is read, not those of its parents.
    bool on(const std::string& path) const {
        GameObject* o = at(path);
        return o && o->activeSelf();
    }
    std::string info() const { return ui->textInfo ? ui->textInfo->text : "(no label)"; }
    // Effects as they start and end: which count-in word each was is told by its length.
    struct Effect {
        // An end of -1 marks an effect that is still sounding; word() means something only after
        // the end is set.
        double start = 0, end = -1;
        std::vector<bool> images;  // the four count images when it started
        bool panel = false;
        // The clip of word n lasts n tenths of a second: 0.3 s is word 3. Rounding absorbs an
        // error of less than 0.05 s from looking once per frame.
        int word() const { return int(std::lround((end - start) / 0.1)); }
    };
    // Runs the game frame by frame and notes when each source of the effect pool starts or stops.
    // Times are counted from since, which the caller takes before it starts what it listens to.
    std::vector<Effect> listen(double seconds, double since) {
        std::vector<Effect> heard;
        // Maps a sounding source to its index in heard. An index stays valid when the vector
        // grows, while a pointer to an element would not.
        std::map<const engine::AudioSource*, size_t> sounding;
        // Adding a half rounds to the nearest whole number of frames instead of cutting off.
        for (int frame = 0; frame < int(seconds / kFrame + 0.5); ++frame) {
            frames(1);
            auto* sound = game::AudioManager2::Instance();
            for (auto& source : sound->sfxPool()) {
                const bool playing = source && source->isPlaying();
                auto it = sounding.find(source.get());
                // Playing but not yet noted means that the effect began in this frame, so the
                // images and the panel are read in the very frame the sound is first heard.
                if (playing && it == sounding.end()) {
                    Effect e;
                    e.start = engine::Time::time() - since;
                    for (int k = 0; k < 4; ++k) e.images.push_back(on("CountDown/Count" + std::to_string(k)));
                    e.panel = on("CountDown");
                    sounding[source.get()] = heard.size();
                    heard.push_back(e);
                } else if (!playing && it != sounding.end()) {
                    heard[it->second].end = engine::Time::time() - since;
                    // Forgotten once it ends, so that a source reused for the next word is noted
                    // as a new effect.
                    sounding.erase(it);
                }
            }
        }
        return heard;
    }
    GameObject* hud = nullptr;
    GameUI* ui = nullptr;
};

// Expects five words half a second apart, each with its picture. The clock is read before the
// count starts, so the first word is due at 0.5.
TEST_F(GameUITest, CountInShowsReadyThreeTwoOneAndSpeaksEveryHalfSecond) {
    const double start = engine::Time::time();
    ui->StartGameCount();
    EXPECT_TRUE(on("CountDown"));
    struct Step {
        int word;  // "intro" + word
        double at;
        int image;  // the count image on with it, -1 none
    };
    // For the first four steps the image is 4 minus the word: word 1 goes with Count3, word 4 with
    // Count0. The fifth has -1, which matches no image, and the panel must be off by then.
    const Step steps[] = {{1, 0.5, 3}, {2, 1.0, 2}, {3, 1.5, 1}, {4, 2.0, 0}, {5, 2.5, -1}};
    // The fifth word starts at 2.5 and lasts half a second, so 3.5 seconds hear it out and would
    // also catch a sixth.
    std::vector<Effect> heard = listen(3.5, start);
    ASSERT_EQ(heard.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(heard[i].word(), s.word) << i;
        EXPECT_NEAR(heard[i].start, s.at, kFrame * 1.01) << i;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(heard[i].images[size_t(k)], k == s.image) << "step " << i << " image " << k;
        EXPECT_EQ(heard[i].panel, s.image >= 0) << i;  // off in the step of the fifth
    }
}

TEST_F(GameUITest, ANewCountInReplacesOneStillRunning) {
    ui->StartGameCount();
    seconds(1.25);  // "three" is on
    ui->StartGameCount();
    seconds(0.5);
    // A first count still running would be 1.75 seconds in by now and would have switched to
    // another image.
    EXPECT_TRUE(on("CountDown/Count3"));  // the new count starts over at "Ready"
    // 2.6 seconds into the second count, just past its end at 2.5.
    seconds(2.1);
    EXPECT_FALSE(on("CountDown"));
    EXPECT_FALSE(on("CountDown/Count0"));
}

TEST_F(GameUITest, InfoLineReadsTheRunningTotalTheSongAndTheController) {
    struct Case {
        int total, score, misses;
        float accuracy, speed;
        const char* expected;
    };
    // The score shown is the total plus the song's score, grouped by thousands: 1234000 + 567
    // reads 1,234,567. Speed and accuracy drop trailing zeros, so 1.0 reads 1 and 97.5 stays 97.5.
    const Case cases[] = {
        {1000, 234, 2, 97.5f, 1.0f, "A | B | Speed:x1\n Score:1,234 | Misses:2 | Accuracy:97.5%"},
        {0, 0, 0, 100.0f, 1.0f, "A | B | Speed:x1\n Score:0 | Misses:0 | Accuracy:100%"},
        {0, 50, 1, 33.33f, 1.6f, "A | B | Speed:x1.6\n Score:50 | Misses:1 | Accuracy:33.33%"},
        {1234000, 567, 12, 66.66f, 0.8f, "A | B | Speed:x0.8\n Score:1,234,567 | Misses:12 | Accuracy:66.66%"},
        {0, 9, 0, 0.0f, 2.0f, "A | B | Speed:x2\n Score:9 | Misses:0 | Accuracy:0%"},
    };
    for (const Case& c : cases) {
        level->totalScore = c.total;
        controller->score = c.score;
        controller->misses = c.misses;
        controller->accuracy = c.accuracy;
        controller->speedRate = c.speed;
        ui->UpdateScoreInfo();
        EXPECT_EQ(info(), c.expected);
    }
}

TEST_F(GameUITest, HeadsUpPiecesFollowTheAnimationsAndTheBannerHidesOnlyAtExactlyZero) {
    GameObject* line = GameObject::Create("HitLine");
    controller->hitLine = line;
    struct Case {
        int bannerInGame;
        bool hidden;
    };
    // The -1 is there to tell "exactly zero" from "zero or less": only 0 may hide the banner.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        GameConstants::BannerInGame = c.bannerInGame;
        // The recorder keeps adding calls, so it is emptied for each case to make the count below
        // belong to this one.
        ads->calls.clear();
        ui->StartAnimation();
        EXPECT_TRUE(on("SafeArea/SkipButton"));
        for (const char* piece : {"SafeArea/InfoLine", "SafeArea/PauseButton", "SafeArea/HealthBar"}) EXPECT_FALSE(on(piece)) << piece;
        EXPECT_FALSE(line->activeSelf());
        ui->EndAnimation();
        EXPECT_FALSE(on("SafeArea/SkipButton"));
        for (const char* piece : {"SafeArea/InfoLine", "SafeArea/PauseButton", "SafeArea/HealthBar"}) EXPECT_TRUE(on(piece)) << piece;
        // The hit line belongs to the controller, yet the HUD switches it together with its own
        // pieces.
        EXPECT_TRUE(line->activeSelf());
        EXPECT_EQ(ads->count("hideBannerView"), c.hidden ? 1 : 0) << "BannerInGame " << c.bannerInGame;
        EXPECT_EQ(ads->count("showBannerView"), 0);
    }
    // Called from normal play, so the pieces checked next were on and it is the result screen that
    // takes them away.
    ui->ShowResultScreen();
    EXPECT_TRUE(on("ResultPanel"));
    EXPECT_FALSE(on("SafeArea/SkipButton"));
    EXPECT_FALSE(on("SafeArea/InfoLine"));
    EXPECT_FALSE(line->activeSelf());
}

TEST_F(GameUITest, TheSkipButtonShowsOnlyDuringAnAnimationAndSkipsIt) {
    input().press(hud->path() + "/SafeArea/SkipButton");
    play();
    EXPECT_TRUE(controller->calls.empty());  // off during play: nothing to press
    ui->StartAnimation();
    input().press(hud->path() + "/SafeArea/SkipButton");
    play();
    EXPECT_EQ(controller->calls, std::vector<std::string>{"SkipAnimation"});
}

// The controller's hitLine is left unset here. Both calls must still switch the HUD's own pieces
// and log no error about it.
TEST_F(GameUITest, WithoutAHitLineTheAnimationsLeaveItAlone) {
    ui->StartAnimation();
    ui->EndAnimation();
    EXPECT_TRUE(on("SafeArea/InfoLine"));
    EXPECT_FALSE(log.contains("GameUI", LogLevel::Error));
}

TEST_F(GameUITest, PauseThenPlayResumesAtOnceWithoutAnInterstitialWhateverTheBannerSetting) {
    for (int banner : {-1, 0, 1}) {
        GameConstants::BannerInGame = banner;
        controller->calls.clear();
        ads->calls.clear();
        input().press(hud->path() + "/SafeArea/PauseButton");
        play();
        EXPECT_TRUE(on("PausePanel"));
        EXPECT_EQ(controller->calls, std::vector<std::string>{"PauseGame"});
        // Pausing brings the banner up whatever BannerInGame says; that setting only matters when
        // an animation ends.
        EXPECT_EQ(ads->calls, std::vector<std::string>{"showBannerView"});

        input().press(hud->path() + "/PausePanel/Box/PlayButton");
        play();
        EXPECT_FALSE(on("PausePanel"));
        EXPECT_EQ(controller->calls, (std::vector<std::string>{"PauseGame", "ResumeGame"})) << banner;
        // The whole round in order: the banner on pause, the interstitial asked for on Play, the
        // banner hidden on resuming. With no ad loaded the request finishes at once, so play()
        // already sees ResumeGame.
        EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerView", "ShowAdsAndLoading(main)", "hideBannerView"}))
            << banner;
    }
}

// P is a tap on what a finger could tap: the pause button (the panel shows, as the button
// shows it), then the panel's Play; nothing while neither shows, or while a panel lies over them.
TEST_F(GameUITest, ThePKeyPressesThePauseButtonAndThenThePanelsPlay) {
    ASSERT_TRUE(ui->pauseButton && ui->pausePlayButton) << "the HUD names both buttons";
    // True tells the caller that the HUD has dealt with the key; the false at the end of this test
    // hands it back.
    EXPECT_TRUE(ui->OnPauseKey());
    EXPECT_TRUE(on("PausePanel"));
    EXPECT_EQ(controller->calls, std::vector<std::string>{"PauseGame"});
    EXPECT_EQ(ads->calls, std::vector<std::string>{"showBannerView"});
    ui->OnPauseKey();
    EXPECT_FALSE(on("PausePanel"));
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"PauseGame", "ResumeGame"}));
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"showBannerView", "ShowAdsAndLoading(main)", "hideBannerView"}));

    controller->calls.clear();
    ui->StartAnimation();  // the pause button is off during an animation
    ui->OnPauseKey();
    ui->EndAnimation();
    ui->ShowResultScreen();
    // The button's own switch is on again, so only the panel lying over it can stop the key. A
    // check of the switch alone would pause the game here.
    at("SafeArea/PauseButton")->SetActive(true);  // shown, but under the result panel
    ui->OnPauseKey();
    // Covers both blocked presses, the one during the animation and the one under the result
    // panel.
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_FALSE(on("PausePanel"));

    ui->pauseButton = nullptr;
    ui->pausePlayButton = nullptr;
    EXPECT_FALSE(ui->OnPauseKey()) << "a display without the buttons leaves the key to the controller";
}

TEST_F(GameUITest, WithAnInterstitialTheGameStaysPausedUntilItClosesThenResumesOnce) {
    ads->interstitialLoaded = true;
    input().press(hud->path() + "/SafeArea/PauseButton");
    // The second argument delays the press by that many frames, which leaves the pause panel time
    // to open before its button is pressed.
    input().press(hud->path() + "/PausePanel/Box/PlayButton", 3);
    play();
    // Longer than any delay the HUD adds by itself: only the closing of the ad may resume the
    // game, not the passing of time.
    seconds(2);
    EXPECT_EQ(controller->state, game::GameState::PAUSE);
    EXPECT_EQ(controller->count("ResumeGame"), 0);
    ads->closeInterstitial();
    EXPECT_EQ(controller->count("ResumeGame"), 1);
    ads->closeInterstitial();  // a second close never reaches the game
    seconds(1);
    EXPECT_EQ(controller->count("ResumeGame"), 1);
}

TEST_F(GameUITest, ExitLeavesForHomeClearsTheBoostsAndBanksNothing) {
    // Banking the song's 300 would make this 1000, so the 700 at the end shows that leaving adds
    // nothing.
    level->totalScore = 700;
    level->isBoostHealth = level->isBoostSpeedDown = level->isBoostSpeedUp = true;
    controller->score = 300;
    input().press(hud->path() + "/SafeArea/PauseButton");
    input().press(hud->path() + "/PausePanel/Box/ExitButton", 3);
    play();
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"PauseGame", "GoToHome"}));
    EXPECT_FALSE(level->isBoostHealth || level->isBoostSpeedDown || level->isBoostSpeedUp);
    EXPECT_EQ(level->totalScore, 700);
}

// Starts each test with the game-over panel open and can time the controller calls that its
// buttons lead to.
class GameOverButtonsTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        at("GameOverPanel")->SetActive(true);  // what the controller's gameOver does
        frames(1);
    }
    // The time of each call after the first press, in seconds.
    std::vector<std::pair<std::string, double>> timedCalls(const std::vector<std::string>& presses, int framesApart) {
        std::vector<std::pair<std::string, double>> out;
        // Stays negative until the panel's animator has been seen in "Confirm", the moment from
        // which times are counted.
        double start = -1;
        for (size_t i = 0; i < presses.size(); ++i)
            input().press(hud->path() + "/GameOverPanel/Box/" + presses[i], int(i) * framesApart);
        // The press lands where the panel's animator takes "Confirm"; the call times are
        // written relative to it once it is known.
        std::vector<std::pair<std::string, double>> absolute;
        // Calls are stored with absolute times, because one may arrive before this loop has
        // noticed "Confirm" and knows the zero point.
        controller->onCall = [&](const std::string& call) { absolute.emplace_back(call, engine::Time::time()); };
        auto* animator = at("GameOverPanel")->GetComponent<engine::Animator>();
        // Runs until every press is delivered and "Confirm" was seen. The limit of 600 frames ends
        // the loop if a press never lands, in which case start stays at -1.
        for (int guard = 0; guard < 600 && (input().pending() || start < 0); ++guard) {
            frames(1);
            if (start < 0 && animator && animator->GetCurrentAnimatorStateInfo().name == "Confirm")
                start = engine::Time::time();
        }
        // Covers the one-second wait of the buttons and leaves another second for a call that
        // should not come.
        seconds(2);
        // The hook refers to a local vector, so it has to be removed before this method returns.
        controller->onCall = nullptr;
        for (auto& [call, time] : absolute) out.emplace_back(call, time - start);
        return out;
    }
};

// The load is asked for right at the press, so that it can use the second of waiting, and the
// replay follows when that second is over.
TEST_F(GameOverButtonsTest, ReplayStartsTheBackgroundLoadBeforeItsSecondAndReplaysAfterIt) {
    auto calls = timedCalls({"ReplayButton"}, 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "StartLoadNextLevel");
    EXPECT_NEAR(calls[0].second, 0, kFrame * 1.01);
    EXPECT_EQ(calls[1].first, "ReplayLevel");
    EXPECT_NEAR(calls[1].second, 1.0, kFrame * 1.01);
    auto* animator = at("GameOverPanel")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Confirm");
}

TEST_F(GameOverButtonsTest, HomeWaitsTheSecondWithoutABackgroundLoad) {
    auto calls = timedCalls({"HomeButton"}, 0);
    // A single call: going home asks for no level load.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "GoToHome");
    EXPECT_NEAR(calls[0].second, 1.0, kFrame * 1.01);
}

TEST_F(GameOverButtonsTest, TheFirstOfReplayAndHomeWinsAndLaterPressesDoNothing) {
    struct Case {
        std::vector<std::string> presses;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{"ReplayButton", "HomeButton"}, {"StartLoadNextLevel", "ReplayLevel"}},
        {{"HomeButton", "ReplayButton"}, {"GoToHome"}},
        {{"ReplayButton", "ReplayButton", "ReplayButton"}, {"StartLoadNextLevel", "ReplayLevel"}},
        {{"HomeButton", "HomeButton"}, {"GoToHome"}},
    };
    for (const Case& c : cases) {
        // The first press settles a panel for good, so each case needs a fresh copy of the HUD.
        GameObject* copy = place("ingame/GameHud");
        copy->Find("GameOverPanel")->SetActive(true);
        frames(1);
        controller->calls.clear();
        for (size_t i = 0; i < c.presses.size(); ++i)
            input().press(copy->path() + "/GameOverPanel/Box/" + c.presses[i], int(i) * 20);  // within the second
        play();
        seconds(2);
        EXPECT_EQ(controller->calls, c.calls) << c.presses[0] << " first";
        GameObject::Destroy(copy);
        frames(1);
    }
}

// Opens the revival panel, presses its button and notes whether the panel was still up when the ad
// was asked for.
class RevivalButtonTest : public GameUITest {
protected:
    void pressRevive() {
        ui->ShowReplayScreen();
        // A fatal failure in this helper ends only the helper, not the test that called it.
        ASSERT_TRUE(on("RevivalPanel"));
        // Read at the moment of the request; by the time play() returns the panel is off in any
        // case and the order could no longer be told.
        ads->onRewardedAsked = [this] { panelOnWhenAsked = on("RevivalPanel"); };
        input().press(hud->path() + "/RevivalPanel/Box/ReviveButton");
        play();
    }
    // Starts as true, so the first case fails if the ad was never asked for.
    bool panelOnWhenAsked = true;
};

// A watched ad reloads the scene, so the button banks the song's 400 first and the total becomes
// 1400. Otherwise gameOver does the banking, and if the button added the score too it would count
// twice.
TEST_F(RevivalButtonTest, EachOutcomeBanksTheSongScoreExactlyOnce) {
    struct Case {
        ScriptedAds::Rewarded outcome;
        std::vector<std::string> calls;
        int bankedByTheButton;
    };
    const Case cases[] = {
        {ScriptedAds::Rewarded::Success, {"ReloadScene"}, 400},
        {ScriptedAds::Rewarded::Failure, {"gameOver"}, 0},  // gameOver banks it itself
        {ScriptedAds::Rewarded::Skip, {"gameOver"}, 0},
    };
    for (const Case& c : cases) {
        // A success changes the total, so both numbers are set anew for each case.
        level->totalScore = 1000;
        controller->score = 400;
        controller->calls.clear();
        ads->calls.clear();
        ads->rewarded = c.outcome;
        pressRevive();
        EXPECT_EQ(controller->calls, c.calls);
        EXPECT_EQ(level->totalScore, 1000 + c.bankedByTheButton);
        EXPECT_EQ(ads->calls, std::vector<std::string>{"ShowRewardedAd(hideLoading)"});
        EXPECT_FALSE(panelOnWhenAsked);  // the panel's own countdown ends before the ad
        EXPECT_FALSE(on("RevivalPanel"));
    }
}

TEST_F(RevivalButtonTest, DoesNothingOnceTheGameOverPanelIsUp) {
    ui->ShowReplayScreen();
    at("GameOverPanel")->SetActive(true);
    level->totalScore = 1000;
    controller->score = 400;
    // Called directly instead of by a tap: the refusal must come from the method itself, not from
    // a panel that covers the button.
    ui->ShowAdsRewardToRevival();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_EQ(level->totalScore, 1000);
}

// Repeats pause, play and revive with the game's own ads manager and then with no ads service at
// all. Both must lead to the same controller calls, so a missing ad never leaves the player stuck
// on a panel.
TEST_F(GameUITest, ThroughTheGamesAdsManagerWithNoAdLoadedPlayResumesAtOnceAndTheReviveEndsTheGame) {
    struct Case {
        bool withManager;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        game::InGameAds::current.reset();  // the game's own ads manager, or none at all
        GameObject* manager = c.withManager ? GameObject::Create("AdsManager") : nullptr;
        if (manager) manager->AddComponent<game::AdsManager>();
        frames(2);
        controller->calls.clear();
        log.clear();
        input().press(hud->path() + "/SafeArea/PauseButton");
        input().press(hud->path() + "/PausePanel/Box/PlayButton", 3);
        play();
        EXPECT_EQ(controller->calls, (std::vector<std::string>{"PauseGame", "ResumeGame"})) << c.withManager;
        // This line comes from the manager, so it shows that the manager took the calls in the
        // first case and that nobody did in the second.
        EXPECT_EQ(log.contains("Hide banner view"), c.withManager);

        ui->ShowReplayScreen();
        input().press(hud->path() + "/RevivalPanel/Box/ReviveButton");
        play();
        frames(2);  // the manager's failure comes on the main thread
        EXPECT_EQ(controller->count("gameOver"), 1) << c.withManager;
        EXPECT_EQ(controller->count("ReloadScene"), 0);
        // Removed, with a frame after it, so that the second case really runs without a manager.
        if (manager) GameObject::Destroy(manager);
        frames(1);
    }
}

TEST_F(GameUITest, WithoutAControllerHandlersWarnAndMissingPiecesAreNamed) {
    // Without a controller the handlers have nobody to call. They must warn with the name of the
    // call that was dropped and return.
    game::GameUIController::current.reset();
    ui->UpdateScoreInfo();
    ui->OnPauseScreenExitButtonClick();
    EXPECT_TRUE(log.contains("GameUI: no gameplay controller for UpdateScoreInfo", LogLevel::Warning));
    EXPECT_TRUE(log.contains("GameUI: no gameplay controller for GoToHome", LogLevel::Warning));

    // Removed at once and without a frame in between, so the very next calls already meet the
    // gaps.
    GameObject::DestroyImmediate(at("CountDown/Count2"));
    GameObject::DestroyImmediate(at("RevivalPanel"));
    ui->ShowReplayScreen();
    EXPECT_TRUE(log.contains("GameUI '" + hud->path() + "': gReplayScreen is missing", LogLevel::Error));
    ui->StartGameCount();
    seconds(3);
    // The message gives the list's own index, the same number as in the name Count2, so the gap
    // can be found in the prefab.
    EXPECT_TRUE(log.contains("GameUI '" + hud->path() + "': listCountDown[2] is missing", LogLevel::Error));
    EXPECT_FALSE(on("CountDown"));  // the rest of the count ran
}

}  // namespace
