#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// Stored-setting names made of a fixed prefix and an id ("unlock_song_" + song id), each made
// once and kept for the run: the song list reads several of a song's settings every time its
// row comes into view, and a name made per read would allocate on every such frame. Main
// thread only, as the settings are.
class StoredKeyCache {
public:
    explicit StoredKeyCache(std::string_view prefix) : prefix_(prefix) {}

    const std::string& of(std::string_view id) {
        if (auto it = keys_.find(id); it != keys_.end()) return it->second;
        std::string key = prefix_;
        key += id;
        return keys_.emplace(std::string(id), std::move(key)).first->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string prefix_;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> keys_;
};

}  // namespace game
