/*
 * Reads and writes the player's settings in the store and shows them on the settings screen. The
 * static pairs are the only access to the stored keys here; each button handler writes through a
 * setter, passes the new value to the service that needs it, and calls RefreshLabels, which reads
 * everything back. No setting is cached in the component, so the labels and the rest of the game
 * see the same values.
 */
#include "game/menus/SettingController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "sdk/Services.h"
#include "sdk/haptics/Haptics.h"

namespace game {
namespace {

constexpr const char* kDelayKey = "timeNoteDelay";

// The default of 1 makes an unset switch read as on; a stored 0 or a negative number reads as off.
bool readSwitch(const char* key) { return engine::StoredSettings::GetInt(key, 1) > 0; }
void writeSwitch(const char* key, bool on) { engine::StoredSettings::SetInt(key, on ? 1 : 0); }

// The gameplay reads the delay for every note it spawns: one line for a bad stored value, not
// one a note. A good value read in between arms the warning again.
bool warnedBadDelay = false;

// A label that the scene leaves unset is skipped.
void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

std::string switchText(const char* name, bool on) {
    return std::string(name) + " : <color=#FBAF5E>" + (on ? "ON" : "OFF") + "</color>";
}

}  // namespace

float SettingController::timeNoteDelay() {
    const float stored = engine::StoredSettings::GetFloat(kDelayKey, 0.0f);
    // The finite test matters for infinity and NaN alike; both fall through to the last branch and
    // read as 0.
    if (std::isfinite(stored) && std::fabs(stored) <= kMaxDelayMilliseconds) {
        warnedBadDelay = false;
        return stored;
    }
    if (std::isfinite(stored)) {
        // A delay of minutes (a damaged store, an edited file) would send every note past the
        // end of the song: the song would end with nothing hit and nothing missed.
        const float clamped = std::clamp(stored, -kMaxDelayMilliseconds, kMaxDelayMilliseconds);
        // The clamped value is returned but not written back, so the store keeps its bad number
        // and later reads come here again. A stored 1500 plays as 1000, and -60000 as -1000.
        if (!warnedBadDelay) {
            warnedBadDelay = true;
            engine::Log::Warning(std::string("Stored \"") + kDelayKey + "\" is " + engine::text::formatFloatShortest(stored) +
                                 " ms, beyond the " + engine::text::formatFloatShortest(kMaxDelayMilliseconds) +
                                 " ms the settings reach: notes play with " + engine::text::formatFloatShortest(clamped) + " ms");
        }
        return clamped;
    }
    // Shares its flag with the branch above: a store that goes from out of range to not a number,
    // with no good read in between, logs only the first warning.
    if (!warnedBadDelay) {
        warnedBadDelay = true;
        engine::Log::Warning(std::string("Stored \"") + kDelayKey + "\" is " + engine::text::formatFloatShortest(stored) +
                             ", not a number of milliseconds: notes play with no delay");
    }
    return 0.0f;
}
// The presses stop at the bound the reads keep to, so the screen never shows a value the
// notes do not use.
void SettingController::timeNoteDelay(float milliseconds) {
    // A value that is not finite skips the clamp and is stored as given; the getter then reads it
    // as 0.
    if (std::isfinite(milliseconds)) milliseconds = std::clamp(milliseconds, -kMaxDelayMilliseconds, kMaxDelayMilliseconds);
    engine::StoredSettings::SetFloat(kDelayKey, milliseconds);
}

bool SettingController::isDisplayOpNote() { return readSwitch("isDisplayOpNote"); }
void SettingController::isDisplayOpNote(bool shown) { writeSwitch("isDisplayOpNote", shown); }
bool SettingController::isVibration() { return readSwitch("isVibration"); }
void SettingController::isVibration(bool on) { writeSwitch("isVibration", on); }
bool SettingController::isSfxOn() { return readSwitch("isSfxOn"); }
void SettingController::isSfxOn(bool on) { writeSwitch("isSfxOn", on); }
bool SettingController::isBgMusicOn() { return readSwitch("isBgMusicOn"); }
void SettingController::isBgMusicOn(bool on) { writeSwitch("isBgMusicOn", on); }

// The switch only stores the choice; the haptics service learns of it here, so this must run after
// each change to the setting.
void SettingController::ApplySetting() { sdk::Services::haptics().setEnabled(isVibration()); }

void SettingController::RegisterActions() {
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<SettingController>("OnDisPlayOpNoteClick", &SettingController::OnDisPlayOpNoteClick);
        UiActions::Register<SettingController>("OnVibrationClick", &SettingController::OnVibrationClick);
        UiActions::Register<SettingController>("OnSfxClick", &SettingController::OnSfxClick);
        UiActions::Register<SettingController>("OnBgMusicClick", &SettingController::OnBgMusicClick);
        UiActions::Register<SettingController>("OnMinusDelayTime", &SettingController::OnMinusDelayTime);
        UiActions::Register<SettingController>("OnAddDelayTime", &SettingController::OnAddDelayTime);
        return true;
    }();
    (void)registered;
}

void SettingController::Start() { RefreshLabels(); }

void SettingController::RefreshLabels() {
    setLabel(textOpNote, switchText("OPPONENT NOTE", isDisplayOpNote()));
    setLabel(textVibration, switchText("VIBRATION", isVibration()));
    setLabel(textSfx, switchText("SOUND EFFECT", isSfxOn()));
    setLabel(textBgMusic, switchText("BG MUSIC", isBgMusicOn()));
    // Goes through the getter, so a stored value out of range shows as the clamped delay that the
    // notes use.
    setLabel(textDelayTime, engine::text::formatFloatShortest(timeNoteDelay()) + "ms");
}

// Flips what the store holds, not what the label shows. Only the store changes here; no service
// has to be told.
void SettingController::OnDisPlayOpNoteClick() {
    isDisplayOpNote(!isDisplayOpNote());
    RefreshLabels();
}

void SettingController::OnVibrationClick() {
    isVibration(!isVibration());
    ApplySetting();
    RefreshLabels();
}

void SettingController::OnSfxClick() {
    isSfxOn(!isSfxOn());
    // The audio manager is told at once, with the value read back after the write, so sound and
    // store agree.
    AudioManager2::Instance()->EffectOn(isSfxOn());
    RefreshLabels();
}

void SettingController::OnBgMusicClick() {
    isBgMusicOn(!isBgMusicOn());
    AudioManager2::Instance()->MusicOn(isBgMusicOn());
    RefreshLabels();
}

void SettingController::OnMinusDelayTime() {
    // Steps from the clamped reading: at -1000 the sum is -1050 and -1000 is stored again, while a
    // stored 1500 reads as 1000 and becomes 950, which also repairs the store.
    timeNoteDelay(timeNoteDelay() - kDelayStepMilliseconds);
    RefreshLabels();
}

void SettingController::OnAddDelayTime() {
    timeNoteDelay(timeNoteDelay() + kDelayStepMilliseconds);
    RefreshLabels();
}

}  // namespace game
