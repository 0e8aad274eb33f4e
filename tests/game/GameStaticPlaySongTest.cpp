/*
 * Checks when the hub calls a song ready to play. PlaySong looks for the song's chart and its
 * audio tracks, logs what it finds at once, shows a loading overlay, and calls back when
 * everything is there or gives up at a time-out. The tests lay fake tracks in the packaged content
 * or the data folder, start a song, step frames until it settles, and compare the callbacks, log
 * lines and overlay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/core/Song.h"
#include "game/menus/ListSongController.h"
#include "game/ui/AlphaLoading.h"
#include "ui/OverlayFixture.h"

using namespace engine;
using game::AlphaLoading;
using game::GameConstants;
using game::GameStatic;
using game::Song;

namespace {

class PlaySongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The constants are static and one test shortens the loading time-out, so they are reset
        // on both sides of a test.
        GameConstants::ResetToDefaults();
        GameObject* object = GameObject::Create("Hub");
        hub = object->AddComponent<GameStatic>();
    }
    void TearDown() override { GameConstants::ResetToDefaults(); }

    std::shared_ptr<Song> song(std::string id, bool vocals) {
        // The file id is fixed to "track". With vocals the song needs track_Inst and track_Voices;
        // without them it needs the single file track.
        auto s = std::make_shared<Song>(id, "track", "Name", "Singer", true, false, true, vocals);
        return s;
    }
    void packaged(const std::string& name) { ui.test.writeContent("StreamingAssets/MusicData/" + name + ".mp3", "ID3 fake"); }
    void downloaded(const std::string& name) {
        auto dir = ui.test.dataDir() / "MusicData";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (name + ".mp3")) << "ID3 fake";
    }
    // Frames until onReady ran, or the overlay is gone without it.
    int runUntilSettled(int limit) {
        int n = 0;
        // For the first two frames a missing overlay does not end the loop; after that its absence
        // means loading was given up. The caller must set readies back to 0 before a new run, or
        // the loop ends at once.
        while (n < limit && readies == 0 && (n < 2 || AlphaLoading::Current())) {
            ui.step();
            ++n;
        }
        return n;
    }

    testing_support::OverlayFixture ui;
    testing_support::LogCapture log;
    GameStatic* hub = nullptr;
    int readies = 0;
};

TEST_F(PlaySongTest, ABuiltInSongWithVocalsIsReadyOnceItsTwoPackagedTracksHaveBeenRead) {
    packaged("track_Inst");
    packaged("track_Voices");
    hub->PlaySong(song(std::string(game::ListSongController::BuiltInSongIds.front()), true), [this] { ++readies; });
    // The first check logs the audio as not ready because packaged tracks still have to be read,
    // while downloaded ones count straight away, as the table in the next test shows.
    EXPECT_TRUE(log.contains("isSongDataReady :: True -- isSongAudioReady :: False"));
    ASSERT_NE(AlphaLoading::Current(), nullptr);
    EXPECT_EQ(readies, 0);
    int frames = runUntilSettled(120);
    EXPECT_EQ(readies, 1);
    EXPECT_LE(frames, 31);  // the first re-check after both reads
    EXPECT_EQ(AlphaLoading::Current()->percent, 100);  // ended
    // Sixty more frames let the overlay fade out and show that later checks do not call back a
    // second time.
    ui.step(60);
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
    EXPECT_FALSE(log.contains("www :: error"));
}

TEST_F(PlaySongTest, ReadinessComesFromTheChartAndTheSongsOwnTracks) {
    struct Case {
        const char* name;
        std::string id;
        bool vocals, online;
        std::vector<std::string> inDataFolder, inPackage;
        const char* logLine;
        bool ready;
        const char* error;  // an error line that must appear, or ""
    };
    const std::string builtIn(game::ListSongController::BuiltInSongIds.front());
    // The built-in id counts as having a chart although this test writes none for it. The two
    // other ids separate a chart found in the data folder from no chart at all; in the last case
    // the track is there, so the chart alone holds the song back.
    const std::vector<Case> cases = {
        {"tracks downloaded", builtIn, true, false, {"track_Inst", "track_Voices"}, {},
         "isSongDataReady :: True -- isSongAudioReady :: True", true, ""},
        {"one track, no vocals", builtIn, false, false, {}, {"track"},
         "isSongDataReady :: True -- isSongAudioReady :: False", true, ""},
        {"an online song needs no file", builtIn, true, true, {}, {},
         "isSongDataReady :: True -- isSongAudioReady :: True", true, ""},
        {"file id + .mp3 is not the track of a song with vocals", builtIn, true, false, {"track"}, {"track"},
         "isSongDataReady :: True -- isSongAudioReady :: False", false, "www :: error :: "},
        {"a chart copy in the data folder", "made-up-song", false, false, {"track"}, {},
         "isSongDataReady :: True -- isSongAudioReady :: True", true, ""},
        {"no chart anywhere", "never-fetched", false, false, {"track"}, {},
         "isSongDataReady :: False -- isSongAudioReady :: True", false, "is not ready after 2000 ms"},
    };
    GameConstants::LoadingTimeoutMs = 2000;
    {
        // The inner block closes the file, so its text is on disk before the first case looks for
        // it.
        std::ofstream(ui.test.dataDir() / "made-up-song.json") << "{}";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& f : c.inDataFolder) downloaded(f);
        for (auto& f : c.inPackage) packaged(f);
        auto s = song(c.id, c.vocals);
        s->IsOnline = c.online;
        log.clear();
        readies = 0;
        hub->PlaySong(s, [this] { ++readies; });
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
        int frames = runUntilSettled(400);
        EXPECT_EQ(readies, c.ready ? 1 : 0);
        if (!c.ready) {
            // The time-out of 2000 ms is 120 frames at 60 a second, and the fade takes 30 more; 2
            // frames of slack are allowed.
            EXPECT_NEAR(frames, 120 + 30, 2);  // gave up at the time-out; the overlay faded out
        }
        if (*c.error) {
            EXPECT_TRUE(log.contains(c.error, LogLevel::Error)) << c.error;
        }
        ui.step(60);
        EXPECT_EQ(AlphaLoading::Current(), nullptr);
        // Tracks left behind would make the next case ready for the wrong reason. The chart of
        // made-up-song lies beside MusicData, not in it, so it stays for its case.
        std::filesystem::remove_all(ui.test.dataDir() / "MusicData");
        std::filesystem::remove_all(ui.test.contentDir() / "StreamingAssets");
    }
}

}  // namespace
