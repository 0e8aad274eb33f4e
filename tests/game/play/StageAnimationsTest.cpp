// The stage's opening, ending and losing sequences: how long each entry shows, what plays
// meanwhile, the dialogue that holds the song back until it is read, and the skip.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "StageFixture.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "game/core/AudioManager2.h"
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
