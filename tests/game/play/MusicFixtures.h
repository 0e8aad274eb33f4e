#pragma once
// Song tracks and charts made on the spot for the audio player and note feed tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundLog.h"

namespace music_test {

// A quiet tone as WAV data. The decoder tells a file's kind from its bytes, so a track named
// .mp3 may hold one: a long track stays small and quick to decode at 8 kHz.
using testing_support::toneWav;

// An mp3 frame header followed by noise: opens as a file, never decodes as sound.
inline std::string corruptMp3() {
    std::string bytes = "\xFF\xFB\x90\x64";
    for (int i = 0; i < 6000; ++i) bytes.push_back(char((i * 7919) & 0xFF));
    return bytes;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A chart whose segments hold rows of one tile each at the given start times (seconds); an
// empty inner list is an empty segment.
inline std::string chartJson(int bpm, const std::vector<std::vector<float>>& segments, int numNote = -1) {
    nlohmann::json track = nlohmann::json::array();
    int tiles = 0;
    for (const auto& starts : segments) {
        nlohmann::json rows = nlohmann::json::array();
        for (float start : starts) {
            nlohmann::json note = {{"note_id", tiles % 4}, {"start_time", start}, {"vol", 1}, {"length", 0}};
            rows.push_back(nlohmann::json::array({{{"num", tiles}, {"note_id", tiles % 4}, {"mustHitSection", true},
                                                   {"length", 0}, {"size_y", 0}, {"start_time", start},
                                                   {"notes", nlohmann::json::array({note})}}}));
            ++tiles;
        }
        track.push_back({{"start_time", 0}, {"end_time", 0}, {"speed", 1}, {"notes", rows}});
    }
    return nlohmann::json{{"songName", "Fixture"}, {"singer", "Test"}, {"bpm", bpm},
                          {"num_note", numNote < 0 ? tiles : numNote}, {"min_length", 1}, {"track_1", track}}
        .dump();
}

}  // namespace music_test
