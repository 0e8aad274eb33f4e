#include "game/menus/SettingController.h"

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

void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

std::string switchText(const char* name, bool on) {
    return std::string(name) + " : <color=#FBAF5E>" + (on ? "ON" : "OFF") + "</color>";
}

}  // namespace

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
    setLabel(textDelayTime, engine::text::formatFloatShortest(timeNoteDelay()) + "ms");
}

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
    AudioManager2::Instance()->EffectOn(isSfxOn());
    RefreshLabels();
}

void SettingController::OnBgMusicClick() {
    isBgMusicOn(!isBgMusicOn());
    AudioManager2::Instance()->MusicOn(isBgMusicOn());
    RefreshLabels();
}

void SettingController::OnMinusDelayTime() {
    timeNoteDelay(timeNoteDelay() - kDelayStepMilliseconds);
    RefreshLabels();
}

void SettingController::OnAddDelayTime() {
    timeNoteDelay(timeNoteDelay() + kDelayStepMilliseconds);
    RefreshLabels();
}

}  // namespace game
