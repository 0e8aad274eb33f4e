// A stage carrying every kind of stage effect, played in "Game" as a song plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "SoundLog.h"
#include "StageFixtures.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"
#include "game/play/LevelController.h"
#include "game/stage/MapData.h"
#include "tests/game/play/GameFixture.h"

using game_test::chartOf;
using game_test::kFrame;

namespace {

class StageEffectsInGameTest : public game_test::GameFixture {};

TEST_F(StageEffectsInGameTest, EveryEffectPlaysEightSecondsWithoutAWarningAndTheDueCueFiresOnce) {
    stage_fixtures::Use();
    testing_support::writeClip(test, "stage-chime");
    testing_support::writeClip(test, "stage-cue");
    // Lets the game play the player's tiles itself; the hit count at the end depends on it.
    game::GameConstants::IsTestMode = true;
    // The song is the level model's, as when a player picks it; not the first of the list,
    // which teaches the game.
    auto songs = std::make_shared<game::SongData>();
    songs->AddSong("First", "first", "Test", "first");
    songs->AddSong("Fixture", "fx", "Test", "fx");
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    // The object is held inactive while it is assembled, so songData is already in place when the
    // controller becomes active.
    levels->SetActive(false);
    auto* level = levels->AddComponent<game::LevelController>();
    level->songData = songs;
    levels->SetActive(true);
    level->StartGame(game::PlayMode::FreePlay, "fx", false);
    // Both tracks last 12 seconds, the length also given to load, so the music outlasts the eight
    // seconds played.
    for (const char* track : {"fx_Inst", "fx_Voices"})
        music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / (std::string(track) + ".mp3"),
                              testing_support::toneWav(12));
    testing_support::LogCapture log;
    engine::GameObject* stage = nullptr;
    // The callback supplies the stage while the game is being set up, so mapData is filled before
    // play begins.
    load(chartOf({{{1.0f, 0}}, {{2.0f, 1}}, {{3.0f, 2, true, 0.5f}}, {{4.0f, 3, false}}, {{5.0f, 1}}}), 12, "fx", [&] {
        stage = stage_fixtures::Instantiate("maps/effects-stage");
        ASSERT_NE(stage, nullptr);
        game->mapData = stage->GetComponent<game::MapData>();
    });
    // An ASSERT inside the lambda leaves just the lambda, so the pointer has to be checked again
    // before the test uses it.
    ASSERT_NE(stage, nullptr);
    engine::Transform& lights = stage->Find("Lights")->transform();
    engine::Transform& wheel = stage->Find("Wheel")->transform();

    testing_support::SoundLog sounds;
    float biggestLight = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        test.step(kFrame);
        sounds.collect(frame);
        // A pulse falls back to its resting size, so the peak is kept over the whole run; reading
        // the scale once after the loop could miss it.
        biggestLight = std::max(biggestLight, lights.localScale().x);
    }

    // Gathers the captured lines so that a failure prints what was logged.
    std::string warnings;
    for (const auto& line : log.lines()) warnings += line + "\n";
    EXPECT_FALSE(log.contains("", engine::LogLevel::Warning)) << warnings;
    EXPECT_GT(musicTime(), 2) << "the cue's time was never reached";
    // Counts the frames in which the cue was heard, so a cue that fires again later fails as
    // surely as one that never fires.
    EXPECT_EQ(sounds.framesOf("stage-cue").size(), 1u);
    EXPECT_EQ(sounds.framesOf("stage-chime").size(), 1u) << "the sound on enable plays once, when the stage comes";
    EXPECT_GT(biggestLight, 1.1f) << "the beat never pulsed the lights";
    EXPECT_NE(wheel.localRotation(), 0);
    EXPECT_GE(game->playerHits, 3) << "test mode plays the player's tiles";
}

}  // namespace
