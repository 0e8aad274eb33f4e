/*
 * Turns a JSON song list into shared Song records. The loader parses the file and passes the
 * document to FromJson, which finds the array, drops entries without a usable id and fills a
 * default-made Song field by field through SongReader. Problems go to the log and loading carries
 * on, so the result is a list, possibly empty, and not null.
 */
#include "game/core/SongData.h"

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

// Copies fields of one entry into a Song. Each method leaves its target untouched when the key is
// missing, null or of the wrong kind, which is how the defaults set in Song survive. It holds the
// entry by reference and the source as a view, so it must not outlive either.
class SongReader {
public:
    SongReader(const json& entry, std::string_view source, size_t index) : entry_(entry), source_(source), index_(index) {}

    void text(const char* key, std::string& out) {
        if (const json* v = find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else wrongKind(key, "a text");
        }
    }
    void flag(const char* key, bool& out) {
        if (const json* v = find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else wrongKind(key, "true or false");
        }
    }
    void number(const char* key, float& out) {
        if (const json* v = find(key)) {
            if (v->is_number()) out = v->get<float>();
            else wrongKind(key, "a number");
        }
    }
    void whole(const char* key, int32_t& out) {
        if (const json* v = find(key)) {
            // Unsigned values are compared as uint64_t first, because one above the signed 64-bit
            // range could turn negative if read as int64_t and slip past the check. 3000000000 is
            // refused here, and so is 2.0, which JSON parsing stores as a float.
            bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t(INT32_MAX)
                        : v->is_number_integer() ? v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX
                                                 : false;
            if (fits) out = int32_t(v->get<int64_t>());
            else wrongKind(key, "a whole number");
        }
    }

private:
    const json* find(const char* key) const {
        auto it = entry_.find(key);
        // A null counts as absent, so it keeps the default without a warning.
        return it == entry_.end() || it->is_null() ? nullptr : &*it;
    }
    void wrongKind(const char* key, const char* expected) const {
        engine::Log::Warning("Song list " + std::string(source_) + ": song " + std::to_string(index_) + " \"" + key +
                             "\" is not " + expected + "; its default is kept");
    }

    const json& entry_;
    std::string_view source_;
    size_t index_;
};

}  // namespace

void SongData::AddSong(std::string songName, std::string fileId, std::string singer, std::string id) {
    // The constructor takes id, file id, name, singer, so the arguments are reordered here. The
    // flags mean not unlocked, not online, has song data, has vocals.
    listSong.push_back(std::make_shared<Song>(std::move(id), std::move(fileId), std::move(songName), std::move(singer),
                                              false, false, true, true));
}

void SongData::ClearSongs() { listSong = {}; }

std::shared_ptr<SongData> SongData::FromJson(const json& document, std::string_view source) {
    auto data = std::make_shared<SongData>();
    const json* list = &document;
    if (document.is_object()) {
        auto it = document.find("listSong");
        list = it == document.end() ? nullptr : &*it;
    }
    // Catches an object without "listSong" as well as a document or member that is not an array;
    // the caller gets an empty list.
    if (!list || !list->is_array()) {
        engine::Log::Error("Song list " + std::string(source) + ": no list of songs");
        return data;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // The order of the tests matters: contains must come before entry["id"], as indexing a
        // const object with a missing key is undefined. Ids are not compared with each other, so
        // entries sharing one are all kept.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) {
            engine::Log::Error("Song list " + std::string(source) + ": song " + std::to_string(i) + " has no id; left out");
            continue;
        }
        auto song = std::make_shared<Song>();
        // The index is the position in the document, skipped entries included, so a logged number
        // points at the right entry.
        SongReader read(entry, source, i);
        read.text("songName", song->songName);
        read.text("singer", song->singer);
        read.text("id", song->id);
        read.text("fileId", song->fileId);
        read.number("speedMultipleEasy", song->speedMultipleEasy);
        read.number("speedMultiple", song->speedMultiple);
        read.number("speedMultipleHard", song->speedMultipleHard);
        read.flag("hasVocal", song->hasVocal);
        read.whole("week", song->week);
        read.text("weekId", song->weekId);
        read.text("myCharacterIcon", song->myCharacterIcon);
        read.text("opCharacterIcon", song->opCharacterIcon);
        read.flag("isDataSwap", song->isDataSwap);
        read.flag("unlock", song->unlock);
        read.flag("IsOnline", song->IsOnline);
        read.flag("hasSongData", song->hasSongData);
        read.whole("costAds", song->costAds);
        // The accent-free copies are derived, never delivered.
        song->UpdateUnicodeNames();
        data->listSong.push_back(std::move(song));
    }
    return data;
}

void SongData::RegisterLoader() {
    engine::Resources::RegisterLoader<SongData>({"json"}, [](const std::filesystem::path& file, std::string_view path) {
        std::ifstream in(file, std::ios::binary);
        // With exceptions turned off, bad input yields a discarded value instead of a throw. A
        // file that cannot be opened reads as empty and ends up in the same branch.
        json document = json::parse(in, nullptr, false);
        if (document.is_discarded()) {
            engine::Log::Error("Song list " + std::string(path) + ": " + file.string() + " is not valid JSON");
            return std::make_shared<SongData>();
        }
        return FromJson(document, path);
    });
}

}  // namespace game
