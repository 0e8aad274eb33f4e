// The stage's opening, ending and losing sequences: how long each entry shows, what plays
// meanwhile, the dialogue that holds the song back until it is read, and the skip.
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "StageFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/ingame/GameUI.h"
#include "game/online/AdsManager.h"
#include "game/ui/Dialog.h"
#include "sdk/SdkServices.h"

using game::GameController;
using game_test::StageFixture;

namespace {

class StageAnimationsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        sdk::RegisterSdkTypes();  // the film player and its clips
    }
    engine::GameObject* entry(const char* name) const {
        return engine::GameObject::FindByPath(std::string("Stage/") + stage().gameObject()->name() + "/" + name);
    }
    // Steps until the object's shown state is `shown`; the time it happened, or -1.
    double when(engine::GameObject* object, bool shown, double limit = 10) {
        if (!stepUntil([&] { return object->activeSelf() == shown; }, limit)) return -1;
        return now();
    }
    std::shared_ptr<engine::AudioClip> music() const {
        game::AudioManager2* audio = game::AudioManager2::Instance();
        return audio ? audio->GetBgmClip() : nullptr;
    }
    static constexpr double kTolerance = 2.5 * game_test::kFrame;

    engine::NullAudioDevice& device() {
        return dynamic_cast<engine::NullAudioDevice&>(test.engine().module<engine::AudioModule>()->device());
    }
    // The level of what was mixed in [from, to) seconds of the recording, in dB below full scale.
    double levelDb(double from, double to) {
        const std::vector<float>& mixed = device().recorded();
        const size_t first = size_t(from * engine::NullAudioDevice::kSampleRate) * 2;
        const size_t last = std::min(mixed.size(), size_t(to * engine::NullAudioDevice::kSampleRate) * 2);
        double sum = 0;
        for (size_t i = first; i < last; ++i) sum += double(mixed[i]) * double(mixed[i]);
        const double rms = last > first ? std::sqrt(sum / double(last - first)) : 0;
        return rms > 0 ? 20 * std::log10(rms) : -200;
    }
};

TEST_F(StageAnimationsTest, TheOpeningShowsEachAnimationForItsClipAtItsSpeed) {
    play("fx-show");
    engine::GameObject* twice = entry("Twice");
    engine::GameObject* once = entry("Once");
    ASSERT_TRUE(twice && once);
    EXPECT_FALSE(game->canStart);
    EXPECT_EQ(music(), stage().openingMusic);
    ASSERT_TRUE(twice->activeSelf());
    const double start = now();
    // 2 s at speed 2, then the next entry.
    const double hidden = when(twice, false);
    EXPECT_NEAR(hidden - start, 1.0, kTolerance);
    EXPECT_TRUE(once->activeSelf());
    EXPECT_FALSE(game->canStart);
    EXPECT_NEAR(when(once, false) - hidden, 1.0, kTolerance);
    EXPECT_TRUE(game->canStart);
    EXPECT_TRUE(stepUntil([&] { return playing(); }, 10));
}

// What a player hears as a song opens from the menus: the menu music gives way to the stage's
// opening music, which plays and is heard until the opening is over, on a stage whose opening
// is a dialogue (held until it is read) and on one whose opening is an animation (2 s).
// Effects are off, so the dialogue's clicks cannot pass for music.
TEST_F(StageAnimationsTest, TheOpeningMusicIsHeardThroughTheOpening) {
    struct Case {
        const char* song;
        double heardSeconds;  // the opening lasts at least this long
    };
    for (const Case& c : {Case{"fx-talk", 3.0}, Case{"fx-show", 1.5}}) {
        SCOPED_TRACE(c.song);
        test.writeContent("maps/fx-talkDialogue.txt", "~dad:one\n~bf:two\n");
        game::AudioManager2* audio = game::AudioManager2::Instance();
        ASSERT_NE(audio, nullptr);
        audio->ChangeSFXVolume(0);
        audio->PlayBGMusic("zandoMenu");
        test.frames(30, game_test::kFrame);
        const auto menu = music();
        ASSERT_NE(menu, nullptr);
        device().setRecording(true);
        device().clearRecording();
        play(c.song);
        test.frames(int(std::lround(c.heardSeconds * 60)) - 2, game_test::kFrame);
        EXPECT_FALSE(game->canStart) << "still in the opening";
        ASSERT_NE(stage().openingMusic, nullptr);
        EXPECT_EQ(music(), stage().openingMusic);
        ASSERT_NE(audio->bgm(), nullptr);
        EXPECT_TRUE(audio->bgm()->isPlaying());
        // Heard in every half second, the first with the fade-in.
        for (double from = 0; from + 0.5 <= c.heardSeconds + 1e-9; from += 0.5)
            EXPECT_GT(levelDb(from, from + 0.5), -60) << "silent from " << from << " s";
        device().setRecording(false);
        audio->StopBGM();
        audio->ChangeSFXVolume(game::AudioManager2::kDefaultSfxVolume);
    }
}

TEST_F(StageAnimationsTest, TheEndingPansBackWaitsASecondThenPlaysEachEntryBeforeTheResult) {
    play("fx-show");
    game->SkipAnimation();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    game->stageRoot->transform().setLocalPosition({1.5f, 0, 0});
    game->EndSong();
    const double start = now();
    engine::GameObject* first = entry("Once");
    engine::GameObject* second = entry("Twice");
    const double firstShown = when(first, true);
    EXPECT_EQ(music(), stage().endingMusic) << "faded in meanwhile";
    EXPECT_NEAR(firstShown - start, 1.0, kTolerance);
    EXPECT_NEAR(game->stageRoot->transform().localPosition().x, 0, 1e-3) << "the view is back at the centre";
    EXPECT_FALSE(second->activeSelf());
    const double secondShown = when(second, true);
    EXPECT_NEAR(secondShown - firstShown, 1.0, kTolerance);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(game->resultShown());
    ASSERT_TRUE(stepUntil([&] { return game->resultShown(); }, 3));
    EXPECT_NEAR(now() - secondShown, 1.0, kTolerance);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(StageAnimationsTest, TheOpeningWaitsUntilTheDialogueHasBeenRead) {
    struct Case {
        const char* song;
        const char* text;  // what the box reads
    };
    for (const Case& c : {Case{"fx-talk", "maps/fx-talkDialogue"}, Case{"fx-talk-named", "maps/fx-named"}}) {
        SCOPED_TRACE(c.song);
        test.writeContent(std::string(c.text) + ".txt", std::string("~dad:") + c.song + " one\n~bf:" + c.song + " two\n");
        play(c.song);
        engine::GameObject* talk = entry("Talk");
        ASSERT_TRUE(talk && talk->activeSelf());
        auto* box = talk->GetComponent<game::Dialog>();
        ASSERT_FALSE(box->lines.empty());
        EXPECT_EQ(box->lines[0], std::string("~dad:") + c.song + " one");
        // Left alone, the box holds the song back.
        test.frames(240, game_test::kFrame);
        EXPECT_TRUE(talk->activeSelf());
        EXPECT_FALSE(game->canStart);
        auto& input = engine::InputState::get().script();
        const engine::Vector2 centre{float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2};
        for (int tap = 0; tap < 8 && talk->activeSelf(); ++tap) {
            input.tap(centre);
            test.frames(10, game_test::kFrame);
        }
        EXPECT_FALSE(talk->activeSelf());
        EXPECT_TRUE(game->canStart);
        EXPECT_TRUE(stepUntil([&] { return playing(); }, 10));
    }
}

TEST_F(StageAnimationsTest, ASkipHandsOverOnceAndHidesEveryEntry) {
    play("fx-show");
    test.frames(30, game_test::kFrame);
    ASSERT_TRUE(entry("Twice")->activeSelf());
    entry("Film")->SetActive(true);  // an entry of another list, left shown
    game->SkipAnimation();
    EXPECT_TRUE(game->canStart);
    for (const char* name : {"Twice", "Once", "Still", "Empty", "Film"}) EXPECT_FALSE(entry(name)->activeSelf()) << name;
    // A second hand-over would stop this music, as the first stopped the opening's.
    game::AudioManager2::Instance()->PlayBGMusic(stage().endingMusic, false);
    game->SkipAnimation();
    test.frames(180, game_test::kFrame);
    EXPECT_EQ(music(), stage().endingMusic);
    for (const char* name : {"Twice", "Once"}) EXPECT_FALSE(entry(name)->activeSelf()) << name;
    EXPECT_TRUE(stepUntil([&] { return playing(); }, 10)) << "the song starts once its audio is in";
}

// A skipped ending or losing sequence leaves the screen as the sequence leaves it when it runs
// out: the heads-up pieces, the hit line and the skip button hidden behind the result or the
// revival offer's outcome, and the banner shown.
TEST_F(StageAnimationsTest, ASkippedEndingOrLosingSequenceLeavesTheScreenItLeavesWhenItRunsOut) {
    struct Screen {
        std::vector<bool> pieces;
        bool hitLine = false, skip = false, result = false, revival = false, gameOver = false, banner = false;
        bool operator==(const Screen&) const = default;
    };
    auto screen = [&] {
        Screen s;
        game::GameUI& ui = *game->gameUI;
        for (const auto& piece : ui.listStartGame) s.pieces.push_back(piece && piece->activeInHierarchy());
        s.hitLine = game->hitLine && game->hitLine->activeInHierarchy();
        s.skip = ui.gButtonSkip->activeInHierarchy();
        s.result = ui.gResultScreen->activeInHierarchy();
        s.revival = ui.gReplayScreen->activeInHierarchy();
        s.gameOver = ui.gGameOverScreen->activeInHierarchy();
        s.banner = game::AdsManager::Instance && game::AdsManager::Instance->isBannerWanted;
        return s;
    };
    auto describe = [](const Screen& s) {
        std::string text = "pieces";
        for (bool on : s.pieces) text += on ? " on" : " off";
        return text + " hitLine " + std::to_string(s.hitLine) + " skip " + std::to_string(s.skip) + " result " +
               std::to_string(s.result) + " revival " + std::to_string(s.revival) + " gameOver " +
               std::to_string(s.gameOver) + " banner " + std::to_string(s.banner);
    };
    for (bool lose : {false, true}) {
        Screen after[2];
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(lose ? "losing" : "ending") + (skip ? ", skipped" : ", run out"));
            game::GameConstants::BannerInGame = 0;
            play("fx-show");
            if (!game::AdsManager::Instance) engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
            game->SkipAnimation();
            ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
            ASSERT_TRUE(game->gameUI);
            game::AdsManager::Instance->hideBannerView();  // hidden in play
            if (lose) {
                game->PreGameOver();
            } else {
                game->EndSong();
            }
            ASSERT_TRUE(game->animationRoutine.isRunning());
            test.frames(90, game_test::kFrame);  // into the sequence's first entry
            if (skip) game->SkipAnimation();
            ASSERT_TRUE(stepUntil([&] { return !game->animationRoutine.isRunning() && game->canStart; }, 10));
            test.frames(5, game_test::kFrame);
            after[skip] = screen();
            EXPECT_FALSE(after[skip].skip) << describe(after[skip]);
            EXPECT_FALSE(after[skip].hitLine) << describe(after[skip]);
            EXPECT_TRUE(after[skip].banner) << describe(after[skip]);
            if (!lose) {
                EXPECT_TRUE(after[skip].result);
            }
            // The result's background load of the next song would hold back the next case's.
            if (game->nextSceneLoad) engine::SceneManager::AbandonLoad(game->nextSceneLoad);
            game->nextSceneLoad = nullptr;
        }
        EXPECT_TRUE(after[0] == after[1]) << (lose ? "losing" : "ending") << "\nrun out: " << describe(after[0])
                                          << "\nskipped: " << describe(after[1]);
    }
}

TEST_F(StageAnimationsTest, TheLosingSequencePlaysTheEndingMusicAndEndsOddEntriesInTime) {
    play("fx-show");
    game->SkipAnimation();
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    testing_support::LogCapture log;
    // What the way to game over does on a stage with a losing sequence.
    ASSERT_TRUE(game->hasLoseAnimations());
    game->canStart = false;
    game->animationRoutine = game->StartRoutine(game->PlayLoseAnimations());
    engine::GameObject* still = entry("Still");
    engine::GameObject* film = entry("Film");
    const double stillShown = when(still, true);
    EXPECT_EQ(music(), stage().endingMusic) << "the ending's, faded in meanwhile";
    // Speed 0 counts as 1: one play of its 1.5 s clip.
    const double stillHidden = when(still, false);
    EXPECT_NEAR(stillHidden - stillShown, 1.5, kTolerance);
    EXPECT_TRUE(log.contains("speed", engine::LogLevel::Warning));
    // No clips: no time; no kind at all: logged and passed over; the film runs for its 2 s.
    const double filmShown = when(film, true, 0.2);
    ASSERT_GE(filmShown, 0);
    EXPECT_NEAR(filmShown - stillHidden, 0, kTolerance);
    EXPECT_TRUE(log.contains("Co animation null hoac khong hop le", engine::LogLevel::Error));
    EXPECT_FALSE(entry("Empty")->activeSelf());
    EXPECT_NEAR(when(film, false) - filmShown, 2.0, kTolerance);
    test.step(game_test::kFrame);
    EXPECT_TRUE(game->canStart) << "handed over to the revival offer";
    EXPECT_FALSE(game->animationRoutine.isRunning());
}

}  // namespace
