#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Difficulty.h"

namespace game {

// The record of one song as the built-in song list delivers it. The level model renumbers
// `week` in play order once the list is built; everything else stays as delivered, apart
// from the accent-free copies of the name and singer.
class Song {
public:
    std::string songName;
    std::string singer;
    std::string id;      // key of the saved progress; names the stage "maps/" + id
    std::string fileId;  // base name of chart and tracks; empty: the id
    float speedMultipleEasy = 1;
    float speedMultiple = 1;
    float speedMultipleHard = 1;
    bool hasVocal = true;  // two tracks (instrumental and vocals), else one
    int32_t week = 1;
    std::string weekId;
    // Icons by resource path (the side-swap panel and the stage catalogue show them).
    std::string myCharacterIcon;
    std::string opCharacterIcon;
    bool isDataSwap = false;  // the chart's sides are exchanged
    bool unlock = false;      // the song row shows no ads left to watch
    bool IsOnline = false;
    bool hasSongData = true;  // only written to the log line
    int32_t costAds = 0;      // ads to unlock an online song
    std::string songNameUnicode;
    std::string singerUnicode;

    Song() = default;
    Song(std::string id, std::string fileId, std::string songName, std::string singer, bool unlock, bool IsOnline,
         bool hasSongData, bool hasVocal);

    std::string GetFileId() const;
    std::string GetInstAudioFileId() const;
    std::string GetVoicesAudioFileId() const;
    float GetSpeedMultiple(Difficulty difficulty) const;

    // The songs whose opponent's side is free (the side-swap screen lists them as its own).
    static constexpr std::array<std::string_view, 2> kFreeSwapSongs{"tutorial", "kelundo"};
    // Whether the opponent's side may be played: bought once with an ad, or free for a few songs.
    bool IsCharacter2Unlocked() const;
    // The stored name of the opponent-side unlock ("IsUnlockChar2" + id), made once per id.
    const std::string& Character2Key() const;
    void UnlockCharacter2() const;

    void UpdateUnicodeNames();
    void LogInfo() const;
};

}  // namespace game
