#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The settings screen. Its values live in stored settings and are published as static
// properties read straight from the store, so a change is seen by the very next read anywhere;
// writes are not saved on their own: the next save of the store takes them along.
class SettingController : public engine::Component {
public:
    static constexpr float kDelayStepMilliseconds = 50.0f;
    // The note delay in use lies within this many milliseconds either way: 20 presses.
    static constexpr float kMaxDelayMilliseconds = 1000.0f;

    // The player's note delay in milliseconds (any value, negative included; 0 when unset). A
    // stored value that is not a finite number reads as 0, so no note time becomes NaN.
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

    // The haptics service's global switch follows the stored vibration setting.
    static void ApplySetting();

    engine::Ref<engine::Text> textOpNote;
    engine::Ref<engine::Text> textVibration;
    engine::Ref<engine::Text> textSfx;
    engine::Ref<engine::Text> textBgMusic;
    engine::Ref<engine::Text> textDelayTime;

    static void Fields(engine::FieldList<SettingController>& f) {
        f("textOpNote", &SettingController::textOpNote)("textVibration", &SettingController::textVibration)(
            "textSfx", &SettingController::textSfx)("textBgMusic", &SettingController::textBgMusic)(
            "textDelayTime", &SettingController::textDelayTime);
    }
    // The button handlers, bound by name in scene data.
    static void RegisterActions();

    void Start() override;

    void RefreshLabels();
    void OnDisPlayOpNoteClick();
    void OnVibrationClick();
    void OnSfxClick();
    void OnBgMusicClick();
    void OnMinusDelayTime();
    void OnAddDelayTime();
};

}  // namespace game
