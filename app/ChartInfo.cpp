/*
 * Loads one chart in a headless engine without sound and writes its contents as text, followed by
 * whatever was logged at a level other than Info while it loaded. The difficulty is checked before
 * the engine is built, so a bad one costs no start-up. A log sink surrounds just the chart's
 * construction, and the lines it collects decide between exit codes 0 and 1 at the end.
 */
#include "app/ChartInfo.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/play/ChartData.h"

namespace app {
namespace {

std::string number(float value) { return engine::text::formatFloat(value, 4); }

void printTile(std::string& line, const game::ChartData::Tile& tile) {
    // The lane is note_id modulo 4, brought into 0..3 for negative ids as well: -1 % 4 is -1 in
    // C++, and (-1 + 4) % 4 gives 3, while note_id 6 gives 2.
    line += " [num " + std::to_string(tile.num) + " dir " + std::to_string(tile.note_id) + " lane " +
            std::to_string(((tile.note_id % 4) + 4) % 4) + (tile.mustHitSection ? " mustHit" : "") + " at " +
            number(tile.start_time) + "s len " + number(tile.length) + " size_y " + number(tile.size_y) + " speed " +
            number(tile.speed) + " notes " + std::to_string(tile.notes.size()) + " extra " +
            std::to_string(tile.extra_notes.size()) + "]";
}

}  // namespace

int printChartInfo(engine::EngineConfig config, const std::string& name, const std::string& difficulty, std::FILE* out) {
    auto parsed = game::parseDifficulty(difficulty);
    if (!parsed) {
        std::fprintf(stderr, "game: --difficulty is easy, normal or hard, not '%s'\n", difficulty.c_str());
        return 2;
    }
    const game::Difficulty level = *parsed;

    // Declared before the engine, so that both are destroyed after it: the sink below holds
    // references to them.
    std::mutex mutex;
    std::vector<std::string> problems;
    engine::Log::SetEcho(false);
    config.headless = true;
    config.audioDevice = false;
    config.manualClock = true;
    config.logToFile = false;
    engine::Engine engine(config);
    int sink = engine::Log::AddSink([&](engine::LogLevel logLevel, std::string_view text) {
        // Everything but Info counts as a problem, so a single warning is enough for exit code 1.
        if (logLevel == engine::LogLevel::Info) return;
        std::lock_guard lock(mutex);
        problems.emplace_back(std::string(engine::toString(logLevel)) + ": " + std::string(text));
    });
    const std::string chartName = game::ChartData::ChartName(name, level);
    game::ChartData chart(name, chartName);
    // Removed as soon as the chart is built, so lines logged later do not count against it.
    engine::Log::RemoveSink(sink);

    std::fprintf(out, "chart %s (song %s, %s)\n", chartName.c_str(), name.c_str(), difficulty.c_str());
    std::fprintf(out, "songName: %s\nsinger: %s\n", chart.songName.c_str(), chart.singer.c_str());
    std::fprintf(out, "bpm %d, num_note %d, min_length %d, max_length %d, speed_offset %s\n", chart.bpm, chart.numNote,
                 chart.minLength, chart.maxLength, number(chart.speedOffset).c_str());
    std::fprintf(out, "stars %d / %d / %d, note counts %d / %d / %d\n", chart.scoreStar1, chart.scoreStar2,
                 chart.scoreStar3, chart.noteCountAtFraction1, chart.noteCountAtFraction2, chart.noteCountAtFraction3);
    size_t tiles = 0;
    std::fprintf(out, "segments: %zu\n", chart.segments.size());
    for (size_t s = 0; s < chart.segments.size(); ++s) {
        const auto& segment = chart.segments[s];
        std::fprintf(out, "segment %zu: start_time %d, end_time %d, speed %s, offset_time %d, segment_name %s, rows %zu\n",
                     s, segment.start_time, segment.end_time, number(segment.speed).c_str(), segment.offset_time,
                     segment.segment_name.dump().c_str(), segment.notes.size());
        for (size_t r = 0; r < segment.notes.size(); ++r) {
            std::string line = "  row " + std::to_string(r) + ":";
            for (const auto& tile : segment.notes[r]) printTile(line, tile);
            // Counted from the rows themselves, so the total can be compared with the num_note
            // field printed above.
            tiles += segment.notes[r].size();
            std::fprintf(out, "%s\n", line.c_str());
        }
    }
    std::fprintf(out, "tiles: %zu\n", tiles);
    if (problems.empty()) {
        std::fprintf(out, "errors: none\n");
        return 0;
    }
    std::fprintf(out, "errors: %zu\n", problems.size());
    for (const auto& problem : problems) std::fprintf(out, "  %s\n", problem.c_str());
    return 1;
}

}  // namespace app
