#pragma once
// What the benchmarks that play a built-in song share: an engine that reads the built-in content
// and streams its songs, the song list, and the chart with the most tiles per second of song.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "BuiltInContent.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/SongData.h"
#include "game/play/ChartData.h"
#include "game/play/LevelController.h"

namespace bench {

struct Densest {
    std::shared_ptr<game::Song> song;
    game::Difficulty difficulty = game::Difficulty::normal;
    std::string chartName;
    int tiles = 0;
    float lastStart = 0;
    double tilesPerSecond = 0;
};

// The chart with the most tiles per second of song, over every song and difficulty.
inline Densest findDensest(const game::SongData& songs) {
    Densest best;
    for (const auto& song : songs.listSong) {
        for (game::Difficulty d : {game::Difficulty::easy, game::Difficulty::normal, game::Difficulty::hard}) {
            const std::string name = game::ChartData::ChartName(song->GetFileId(), d);
            game::ChartData chart(song->id, name);
            int tiles = 0;
            float lastStart = 0;
            for (const auto& segment : chart.segments)
                for (const auto& row : segment.notes) {
                    tiles += int(row.size());
                    if (!row.empty()) lastStart = std::max(lastStart, row.front().start_time);
                }
            if (lastStart <= 0) continue;
            const double density = tiles / double(lastStart);
            if (density > best.tilesPerSecond) best = {song, d, name, tiles, lastStart, density};
        }
    }
    return best;
}

// The built-in song list and its densest chart, or false with the benchmark skipped and told why.
inline bool loadDensest(benchmark::State& state, std::shared_ptr<game::SongData>& songs, Densest& densest) {
    songs = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    if (!songs) {
        state.SkipWithError("no built-in song list");
        return false;
    }
    densest = findDensest(*songs);
    if (!densest.song) {
        state.SkipWithError("no built-in chart with tiles");
        return false;
    }
    return true;
}

// The level model over the built-in song list, at the chart's difficulty.
inline game::LevelController* makeLevel(const std::shared_ptr<game::SongData>& songs, game::Difficulty difficulty) {
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    levels->SetActive(false);
    auto* level = levels->AddComponent<game::LevelController>();
    level->songData = songs;
    levels->SetActive(true);
    level->difficulty = difficulty;
    return level;
}

}  // namespace bench
