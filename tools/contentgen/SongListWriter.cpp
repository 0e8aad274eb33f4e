/*
 * Gathers the songs named by a list file into one JSON document for the game. The list holds only
 * ids; each leads to a JSON file of that name in the same folder, which is loaded, compared with
 * its id and turned into a record. The output is written once the last song has passed, so a bad
 * entry stops the run before an earlier SongData.json is touched.
 */
#include "SongListWriter.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "OutputFile.h"
#include "SongDescription.h"
#include "TextNames.h"

namespace contentgen {

namespace {
using nlohmann::ordered_json;

// Ids the game names itself; every other id is made from the singer and the title.
bool isNamedId(const std::string& id) { return id == "tutorial" || id == "kelundo"; }
// The factors are written as typed (0.9, not 0.899999976).
double tidy(float value) { return std::round(static_cast<double>(value) * 10000.0) / 10000.0; }
// A song without a character gets an empty string, not the bare folder "icons/".
std::string iconPath(const std::string& character) { return character.empty() ? std::string() : "icons/" + character; }
}  // namespace

void SongListWriter::write(const std::filesystem::path& listFile, const std::filesystem::path& outDir) {
    std::ifstream in(listFile, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + listFile.string());
    const auto list = nlohmann::json::parse(in);
    const auto ids = list.at("songs").get<std::vector<std::string>>();
    if (ids.empty() || ids.front() != "tutorial")
        throw std::runtime_error("the song list must begin with \"tutorial\"");

    ordered_json songs = ordered_json::array();
    std::set<std::string> seen;
    for (const auto& id : ids) {
        if (!seen.insert(id).second) throw std::runtime_error("the song \"" + id + "\" is listed twice");
        const SongDescription song = SongDescription::load(listFile.parent_path() / (id + ".json"));
        // The file is found through the id in the list, but the record carries the id inside the
        // file, so the two must agree.
        if (song.id != id) throw std::runtime_error(id + ".json holds the id \"" + song.id + "\"");
        // The id is rebuilt from singer and title and compared. Renaming either one therefore
        // means changing the id, the file name and the list entry together.
        if (!isNamedId(id) && TextNames::songId(song.singer, song.songName) != id) {
            throw std::runtime_error("the id \"" + id + "\" should be \"" +
                                     TextNames::songId(song.singer, song.songName) + "\"");
        }
        // ordered_json keeps the keys in the order they are added here, where plain json would
        // sort them by name.
        ordered_json record = ordered_json::object();
        record["songName"] = song.songName;
        record["singer"] = song.singer;
        record["id"] = song.id;
        // baseName() falls back to the id when the song has no fileId, so this field is filled
        // either way.
        record["fileId"] = song.baseName();
        record["speedMultipleEasy"] = tidy(song.speedMultipleEasy);
        record["speedMultiple"] = tidy(song.speedMultiple);
        record["speedMultipleHard"] = tidy(song.speedMultipleHard);
        record["hasVocal"] = song.hasVocal;
        record["week"] = song.week;
        record["weekId"] = song.weekId;
        record["myCharacterIcon"] = iconPath(song.myCharacter);
        record["opCharacterIcon"] = iconPath(song.opCharacter);
        record["isDataSwap"] = song.isDataSwap;
        record["unlock"] = song.unlock;
        record["IsOnline"] = song.isOnline;
        record["hasSongData"] = true;
        record["costAds"] = song.costAds;
        record["songNameUnicode"] = TextNames::withoutAccents(song.songName);
        record["singerUnicode"] = TextNames::withoutAccents(song.singer);
        songs.push_back(record);
    }
    ordered_json root = ordered_json::object();
    root["listSong"] = songs;
    OutputFile::write(outDir / "Data" / "SongData.json", root.dump(2) + "\n");
}

}  // namespace contentgen
