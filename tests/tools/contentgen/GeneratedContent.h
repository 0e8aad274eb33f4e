#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentgen::testing {

// The generated folder of this build (or the one it borrows), and the song list in it.
std::filesystem::path generatedDir();

struct ListedSong {
    std::string id;
    std::string fileId;
    bool hasVocal = true;
    bool isDataSwap = false;
};

inline void PrintTo(const ListedSong& song, std::ostream* out) { *out << song.id; }

// The song list's records, or none when this build made no content.
std::optional<nlohmann::ordered_json> songList();
std::vector<ListedSong> listedSongs();

// Chart names of a base name: easy, normal and hard.
std::vector<std::string> chartNames(const std::string& baseName);

}  // namespace contentgen::testing
