#pragma once

namespace game {

// The player's settings as stored values, read straight from the store, so a change is seen by
// the very next read anywhere; writes are not saved on their own: the next save of the store
// takes them along. The settings screen (SettingController) shows and changes them; gameplay
// reads them here, below the menus.
class GameSettings {
public:
    // The note delay in use lies within this many milliseconds either way: 20 presses.
    static constexpr float kMaxDelayMilliseconds = 1000.0f;
    // The player's note delay in milliseconds (negative included; 0 when unset). A stored value
    // that is not a finite number reads as 0, so no note time becomes NaN; one beyond the bound
    // reads as the bound, and a write is held to it.
    static float timeNoteDelay();
    static void timeNoteDelay(float milliseconds);
    // The four switches, on when unset.
    static bool isDisplayOpNote();
    static void isDisplayOpNote(bool shown);
    static bool isVibration();
    static void isVibration(bool on);
    static bool isSfxOn();
    static void isSfxOn(bool on);
    static bool isBgMusicOn();
    static void isBgMusicOn(bool on);

protected:
    ~GameSettings() = default;
};

}  // namespace game
