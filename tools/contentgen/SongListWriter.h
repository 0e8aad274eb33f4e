#pragma once
#include <filesystem>

namespace contentgen {

// Writes the built-in song list (Data/SongData.json): every song of content/songs/list.json, in
// that order, as the record the game loads, each field under its own name. It refuses a list
// that breaks the rules the game leans on (the tutorial first, ids made from singer and title,
// each id once).
class SongListWriter {
public:
    static void write(const std::filesystem::path& listFile, const std::filesystem::path& outDir);
};

}  // namespace contentgen
