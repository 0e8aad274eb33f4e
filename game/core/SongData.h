#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/Song.h"

namespace game {

// The built-in song list, a data asset: the songs in delivered order. Its records are shared
// with the level model's ordered list, which renumbers their weeks in place, so every reader
// sees the same records.
class SongData {
public:
    std::vector<std::shared_ptr<Song>> listSong;

    // Note the order: name, file id, singer, id.
    void AddSong(std::string songName, std::string fileId, std::string singer, std::string id);
    // Starts a new empty list; records already handed out stay alive with their holders.
    void ClearSongs();

    // The asset as a JSON document: {"listSong": [ {song fields by name}, ... ]} or the bare
    // list. A field of the wrong kind keeps its default; an entry without an id is left out;
    // each is logged with the source's name.
    static std::shared_ptr<SongData> FromJson(const nlohmann::json& document, std::string_view source);
    // Lets Resources::Load<SongData>(path) read such a document from a .json file.
    static void RegisterLoader();
};

}  // namespace game
