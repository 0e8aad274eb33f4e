#include "game/core/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/StoredSettings.h"

namespace game {
namespace {

constexpr const char* kDelayKey = "timeNoteDelay";

bool readSwitch(const char* key) { return engine::StoredSettings::GetInt(key, 1) > 0; }
void writeSwitch(const char* key, bool on) { engine::StoredSettings::SetInt(key, on ? 1 : 0); }

// The gameplay reads the delay for every note it spawns: one line for a bad stored value, not
// one a note. A good value read in between arms the warning again.
bool warnedBadDelay = false;

}  // namespace

float GameSettings::timeNoteDelay() {
    const float stored = engine::StoredSettings::GetFloat(kDelayKey, 0.0f);
    if (std::isfinite(stored) && std::fabs(stored) <= kMaxDelayMilliseconds) {
        warnedBadDelay = false;
        return stored;
    }
    if (std::isfinite(stored)) {
        // A delay of minutes (a damaged store, an edited file) would send every note past the
        // end of the song: the song would end with nothing hit and nothing missed.
        const float clamped = std::clamp(stored, -kMaxDelayMilliseconds, kMaxDelayMilliseconds);
        if (!warnedBadDelay) {
            warnedBadDelay = true;
            engine::Log::Warning(std::string("Stored \"") + kDelayKey + "\" is " + engine::text::formatFloatShortest(stored) +
                                 " ms, beyond the " + engine::text::formatFloatShortest(kMaxDelayMilliseconds) +
                                 " ms the settings reach: notes play with " + engine::text::formatFloatShortest(clamped) + " ms");
        }
        return clamped;
    }
    if (!warnedBadDelay) {
        warnedBadDelay = true;
        engine::Log::Warning(std::string("Stored \"") + kDelayKey + "\" is " + engine::text::formatFloatShortest(stored) +
                             ", not a number of milliseconds: notes play with no delay");
    }
    return 0.0f;
}
// The presses stop at the bound the reads keep to, so the screen never shows a value the
// notes do not use.
void GameSettings::timeNoteDelay(float milliseconds) {
    if (std::isfinite(milliseconds)) milliseconds = std::clamp(milliseconds, -kMaxDelayMilliseconds, kMaxDelayMilliseconds);
    engine::StoredSettings::SetFloat(kDelayKey, milliseconds);
}

bool GameSettings::isDisplayOpNote() { return readSwitch("isDisplayOpNote"); }
void GameSettings::isDisplayOpNote(bool shown) { writeSwitch("isDisplayOpNote", shown); }
bool GameSettings::isVibration() { return readSwitch("isVibration"); }
void GameSettings::isVibration(bool on) { writeSwitch("isVibration", on); }
bool GameSettings::isSfxOn() { return readSwitch("isSfxOn"); }
void GameSettings::isSfxOn(bool on) { writeSwitch("isSfxOn", on); }
bool GameSettings::isBgMusicOn() { return readSwitch("isBgMusicOn"); }
void GameSettings::isBgMusicOn(bool on) { writeSwitch("isBgMusicOn", on); }

}  // namespace game
