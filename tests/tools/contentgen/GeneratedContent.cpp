/*
 * Finds the build's generated folder and reads its song list for the tests. A list that can't be
 * opened or parsed becomes nullopt, and then an empty vector in listedSongs.
 */
#include "GeneratedContent.h"

#include <fstream>

namespace contentgen::testing {

std::filesystem::path generatedDir() { return IVORAK_GENERATED_DIR; }

std::optional<nlohmann::ordered_json> songList() {
    std::ifstream in(generatedDir() / "Data" / "SongData.json", std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::vector<ListedSong> listedSongs() {
    std::vector<ListedSong> songs;
    const auto list = songList();
    if (!list || !list->contains("listSong")) return songs;
    for (const auto& record : list->at("listSong")) {
        ListedSong song;
        song.id = record.value("id", "");
        song.fileId = record.value("fileId", "");
        // An absent or empty fileId falls back to the id, so file names can be built from fileId
        // alone.
        if (song.fileId.empty()) song.fileId = song.id;
        song.hasVocal = record.value("hasVocal", true);
        song.isDataSwap = record.value("isDataSwap", false);
        songs.push_back(song);
    }
    return songs;
}

std::vector<std::string> chartNames(const std::string& baseName) {
    // The order matters: the growth test compares each chart with the one before it.
    return {baseName + "-easy", baseName, baseName + "-hard"};
}

}  // namespace contentgen::testing
