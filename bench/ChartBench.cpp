// Loading a big chart against the bare JSON parse of the same file: the loader's own work
// (key expansion, conversion into segments, rows, tiles and notes) should stay within the
// parse's cost again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/play/ChartData.h"

namespace {

// Has to be a multiple of the twenty segments: makeChart cuts it into 5000 / 20 = 250 tiles each,
// and BM_ChartLoader expects exactly this total back.
constexpr int kTiles = 5000;

// A chart of kTiles tiles in rows of one or two, twenty segments, each tile with one note and
// every fourth with an extra note; short keys or full keys.
std::string makeChart(bool shortKeys) {
    auto k = [shortKeys](const char* shortKey, const char* fullKey) { return shortKeys ? shortKey : fullKey; };
    nlohmann::ordered_json root;
    root["songName"] = "Benchmark";
    root[k("a1", "singer")] = "Bench";
    root[k("c1", "min_length")] = 1;
    root[k("d1", "max_length")] = 8;
    root[k("e1", "num_note")] = kTiles;
    root["bpm"] = 150;
    root["speed_offset"] = 0.5;
    root["score_star_1"] = 1000;
    root["score_star_2"] = 2000;
    root["score_star_3"] = 3000;
    // The reference points into root, and ordered_json keeps its members in a vector, so no key
    // may be added to root after this; the same goes for rows and segment below.
    auto& track = root[k("g1", "track_1")] = nlohmann::ordered_json::array();
    int tile = 0;
    double time = 1.0;
    const int perSegment = kTiles / 20;
    for (int s = 0; s < 20; ++s) {
        nlohmann::ordered_json segment;
        segment[k("b1", "start_time")] = s * 10000;
        segment["end_time"] = (s + 1) * 10000;
        segment["speed"] = 1.0 + 0.05 * s;
        segment["offset_time"] = 0;
        segment["segment_name"] = "part " + std::to_string(s);
        auto& rows = segment[k("o1", "notes")] = nlohmann::ordered_json::array();
        int inSegment = 0;
        while (inSegment < perSegment) {
            // A tile number divisible by three opens a pair if the segment has room for it. In the
            // first segment tiles 0 and 1 share a row and 2 stands alone; 249 would open a pair,
            // but 249 + 2 is over 250, so it stays single and the segment ends on its exact count.
            int width = (tile % 3 == 0 && inSegment + 2 <= perSegment) ? 2 : 1;
            nlohmann::ordered_json row = nlohmann::ordered_json::array();
            for (int w = 0; w < width; ++w, ++tile, ++inSegment) {
                nlohmann::ordered_json t;
                t[k("p1", "num")] = tile;
                t[k("h1", "note_id")] = tile % 8;
                t[k("f1", "mustHitSection")] = tile % 2 == 0;
                t[k("n1", "length")] = (tile % 5 == 0) ? 0.75 : 0.0;
                t[k("k1", "size_y")] = (tile % 5 == 0) ? 3.2 : 0.0;
                t[k("b1", "start_time")] = time;
                nlohmann::ordered_json note;
                note[k("h1", "note_id")] = tile % 8;
                note[k("b1", "start_time")] = time;
                note["vol"] = 1.0;
                note[k("n1", "length")] = 0.25;
                note[k("i1", "sub_size_y")] = 1.6;
                // array() copies the note, so the offset_time added below appears only in the
                // extra note.
                t[k("o1", "notes")] = nlohmann::ordered_json::array({note});
                if (tile % 4 == 0) {
                    note["offset_time"] = 12;
                    t[k("l1", "extra_notes")] = nlohmann::ordered_json::array({note});
                }
                row.push_back(std::move(t));
            }
            rows.push_back(std::move(row));
            // Moves on per row, not per tile, so the two tiles of a pair start together.
            time += 0.25;
        }
        track.push_back(std::move(segment));
    }
    return root.dump();
}

struct ChartFixture {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    explicit ChartFixture(bool shortKeys) {
        engine::Log::SetEcho(false);
        dataDir = std::filesystem::temp_directory_path() / "ivorak-bench-chart";
        std::filesystem::create_directories(dataDir);
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the engine starts.
        std::ofstream(dataDir / "bench.json", std::ios::binary) << makeChart(shortKeys);
        engine::EngineConfig config;
        config.manualClock = true;
        config.dataDir = dataDir;
        config.logToFile = false;
        engine = std::make_unique<engine::Engine>(config);
    }
    ~ChartFixture() {
        // The engine goes first, while the folder it was given as dataDir still exists.
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    std::string readFile() const {
        std::ifstream in(dataDir / "bench.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return std::move(text).str();
    }
};

// Making the file and starting the engine stay outside the timed loop; building the ChartData,
// counting its tiles and freeing it are inside.
void BM_ChartLoader(benchmark::State& state) {
    ChartFixture fixture(state.range(0) != 0);
    state.counters["bytes"] = double(std::filesystem::file_size(fixture.dataDir / "bench.json"));
    size_t tiles = 0;
    for (auto _ : state) {
        game::ChartData chart("bench", "bench");
        tiles = 0;
        for (const auto& segment : chart.segments)
            for (const auto& row : segment.notes) tiles += row.size();
        benchmark::DoNotOptimize(tiles);
    }
    // A load that came back short would look fast, so the count of the last pass has to be 5000.
    if (tiles != size_t(kTiles)) state.SkipWithError("the chart did not load whole");
}

// The same file read and parsed by the JSON reader alone.
void BM_RawJsonParse(benchmark::State& state) {
    ChartFixture fixture(state.range(0) != 0);
    for (auto _ : state) {
        // Reading the file is part of each pass. parse throws on malformed text, so a broken file
        // cannot pass for a quick parse.
        auto document = nlohmann::json::parse(fixture.readFile());
        benchmark::DoNotOptimize(document);
    }
}

}  // namespace

// Argument: 0 = full keys, 1 = short keys.
BENCHMARK(BM_ChartLoader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawJsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
