#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"

namespace game {

// The settings screen. Its values live in stored settings and are published as the static
// properties of GameSettings (timeNoteDelay, isDisplayOpNote, isVibration, isSfxOn,
// isBgMusicOn), read straight from the store.
class SettingController : public engine::Component, public GameSettings {
public:
    static constexpr float kDelayStepMilliseconds = 50.0f;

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
