#pragma once
// The scene "Game" on a fixture song: a chart written on the spot and a quiet track, played
// frame by frame on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MusicFixtures.h"
#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/online/BannerArea.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"

namespace game_test {

constexpr double kFrame = 1.0 / 60;

// One tile of a fixture chart.
struct TileSpec {
    float start = 0;
    int noteId = 0;
    bool player = true;  // mustHitSection
    float length = 0;    // seconds
    bool withNotes = true;
};

// A chart of rows (each a list of tiles) in one segment; numNote < 0 counts the tiles.
inline std::string chartOf(const std::vector<std::vector<TileSpec>>& rows, int numNote = -1, int bpm = 120) {
    nlohmann::json jsonRows = nlohmann::json::array();
    int tiles = 0;
    for (const auto& row : rows) {
        nlohmann::json jsonRow = nlohmann::json::array();
        for (const TileSpec& t : row) {
            nlohmann::json notes = nlohmann::json::array();
            // The chart's own note start is deliberately off: the spawner writes the tile's start.
            if (t.withNotes)
                notes.push_back({{"note_id", t.noteId}, {"start_time", t.start + 5}, {"vol", 1}, {"length", t.length}});
            jsonRow.push_back({{"num", tiles}, {"note_id", t.noteId}, {"mustHitSection", t.player}, {"length", t.length},
                               {"size_y", 0}, {"start_time", t.start}, {"notes", notes}});
            ++tiles;
        }
        jsonRows.push_back(jsonRow);
    }
    nlohmann::json track = nlohmann::json::array({{{"start_time", 0}, {"end_time", 0}, {"speed", 1}, {"notes", jsonRows}}});
    return nlohmann::json{{"songName", "Fixture"}, {"singer", "Test"}, {"bpm", bpm},
                          {"num_note", numNote < 0 ? tiles : numNote}, {"min_length", 1}, {"track_1", track}}
        .dump();
}

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameConstants::ResetToDefaults();
        game::GameController::notDie = false;
        std::string error;
        ASSERT_TRUE(test.installNullDisplay(error)) << error;
        game::RegisterGameComponents();
    }
    void TearDown() override {
        // Later suites write their own scenes and charts under the same names.
        engine::Resources::UnloadAll();
        game::GameConstants::ResetToDefaults();
        game::GameController::notDie = false;
        engine::Screen::reset();
        // A phone's layout shows the banner; the next suite's screens lay out without one.
        game::BannerArea::bannerRatio = 0;
    }

    // Writes the song's chart and track, loads "Game" and wakes its objects; beforeStart runs
    // between the controller's Awake and its Start (lines, screen, settings).
    void load(const std::string& chart, double trackSeconds = 20, const std::string& id = "fx",
              const std::function<void()>& beforeStart = {}) {
        // A chart read before under the same name is kept by the resource cache.
        engine::Resources::UnloadAll();
        test.writeContent("Level/" + id + ".json", chart);
        music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / (id + ".mp3"),
                              music_test::toneWav(trackSeconds));
        engine::SceneManager::LoadScene("Game");
        test.step(kFrame);
        game = game::GameController::Instance.get();
        ASSERT_NE(game, nullptr);
        game->songId = id;
        // The controller's own tests play on the scene's stage (none, unless they place one);
        // the stage loader's tests build theirs from the content.
        if (!stageFromContent) game->stageRoot = nullptr;
        if (beforeStart) beforeStart();
        test.step(kFrame);
    }
    // Steps until the predicate holds (checked after each frame); false after the limit.
    bool stepUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            test.step(kFrame);
            if (done()) return true;
        }
        return false;
    }
    bool playing() const { return game->state == game::GameState::PLAYING; }
    float musicTime() const { return game->musicController->GetCurrentTimePlay(); }
    double now() const { return engine::Time::time(); }
    float hitY() const { return game->hitLineY(); }
    // Every tile spawned so far, first to last, along the spawn chain. Pooled tiles are taken
    // again, so an older tile's link can lead to one reused since and the chain closes on
    // itself: the walk stops at the first tile it has met already.
    std::vector<game::BoxBase*> spawned() const {
        std::vector<game::BoxBase*> out;
        for (game::BoxBase* b = game->lastSpawnedBox.get(); b && std::find(out.begin(), out.end(), b) == out.end();
             b = b->prevBox.get())
            out.push_back(b);
        std::reverse(out.begin(), out.end());
        return out;
    }
    // Places a tile's anchor at world y by moving it inside the container.
    static void placeAt(game::BoxBase& box, float worldY) {
        engine::Vector3 p = box.transform().position();
        box.transform().setPosition({p.x, worldY, p.z});
    }

    testing_support::TestEngine test;
    game::GameController* game = nullptr;
    bool stageFromContent = false;
};

}  // namespace game_test
