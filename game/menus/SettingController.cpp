#include "game/menus/SettingController.h"

#include "engine/storage/StoredSettings.h"

namespace game {

// Written without a save of their own: the next save of the store takes them along.
float SettingController::timeNoteDelay() { return engine::StoredSettings::GetFloat("timeNoteDelay", 0.0f); }
void SettingController::timeNoteDelay(float milliseconds) { engine::StoredSettings::SetFloat("timeNoteDelay", milliseconds); }

bool SettingController::isDisplayOpNote() { return engine::StoredSettings::GetInt("isDisplayOpNote", 1) > 0; }
void SettingController::isDisplayOpNote(bool shown) { engine::StoredSettings::SetInt("isDisplayOpNote", shown ? 1 : 0); }

}  // namespace game
