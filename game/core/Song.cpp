/*
 * Builds a song record and answers questions drawn from it: file names, speed per difficulty and
 * whether the opponent's side may be played. The unlock lives in stored settings under a key made
 * from the song's id, not in the record, so records with the same id share it.
 */
#include "game/core/Song.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeyCache.h"
#include "game/core/StringUtils.h"

namespace game {
namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Song::Song(std::string id_, std::string fileId_, std::string songName_, std::string singer_, bool unlock_,
           bool IsOnline_, bool hasSongData_, bool hasVocal_)
    : songName(std::move(songName_)),
      singer(std::move(singer_)),
      id(std::move(id_)),
      fileId(std::move(fileId_)),
      hasVocal(hasVocal_),
      unlock(unlock_),
      IsOnline(IsOnline_),
      hasSongData(hasSongData_) {
    UpdateUnicodeNames();
}

std::string Song::GetFileId() const { return fileId.empty() ? id : fileId; }
// With fileId empty, id "kelundo" and vocals, the two tracks are "kelundo_Inst" and
// "kelundo_Voices"; without vocals both getters return plain "kelundo".
std::string Song::GetInstAudioFileId() const { return hasVocal ? GetFileId() + "_Inst" : GetFileId(); }
std::string Song::GetVoicesAudioFileId() const { return hasVocal ? GetFileId() + "_Voices" : GetFileId(); }

float Song::GetSpeedMultiple(Difficulty difficulty) const {
    switch (difficulty) {
        case Difficulty::hard: return speedMultipleHard;
        case Difficulty::easy: return speedMultipleEasy;
        default: return speedMultiple;
    }
}

namespace {

// Built on first use and shared by all songs; references it hands out stay valid as more keys are
// added.
StoredKeyCache& character2Keys() {
    static StoredKeyCache cache("IsUnlockChar2");
    return cache;
}

}  // namespace

const std::string& Song::Character2Key() const { return character2Keys().of(id); }

bool Song::IsCharacter2Unlocked() const {
    if (engine::StoredSettings::GetInt(Character2Key(), 0) > 0) return true;
    // Free songs pass by id alone; nothing is stored for them.
    for (std::string_view free : kFreeSwapSongs)
        if (free == id) return true;
    return false;
}

void Song::UnlockCharacter2() const {
    engine::StoredSettings::SetInt(Character2Key(), 1);
    // Bought with an ad: a kill right after must not lose it.
    engine::StoredSettings::Save();
}

// Must run again whenever singer or songName changes, since the copies do not follow by
// themselves: "Sơn" gives "Son".
void Song::UpdateUnicodeNames() {
    singerUnicode = StringUtils::ConvertStringToUnUnicode(singer);
    songNameUnicode = StringUtils::ConvertStringToUnUnicode(songName);
}

void Song::LogInfo() const {
    // The song list may come from outside the build: its texts are shown escaped and cut.
    engine::Log::Info("id :: " + engine::logText(id) + " - fileID :: " + engine::logText(fileId) +
                      " - songName :: " + engine::logText(songName) + " - singer :: " + engine::logText(singer) +
                      " - unlock :: " + boolText(unlock) + " - isOnline :: " + boolText(IsOnline) +
                      " - hasSongData :: " + boolText(hasSongData));
}

}  // namespace game
