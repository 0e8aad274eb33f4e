/*
 * Sets up the home screen and leads from it into play. Start handles the music, the loading
 * screen, the visit count and the settings; EnterGame starts a routine that waits and then loads
 * the next scene. The two are linked by the play counter, which Start raises and the routine
 * reads.
 */
#include "game/menus/HomeController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "game/core/PlayStats.h"
#include "game/menus/SettingController.h"
#include "game/ui/AlphaLoading.h"

namespace game {

void HomeController::RegisterActions() {
    static const bool registered = [] {
        engine::UiActions::Register<HomeController>("EnterGame", &HomeController::EnterGame);
        return true;
    }();
    (void)registered;
}

void HomeController::Start() {
    AudioManager2::Instance()->PlayBGMusic("zandoMenu");
    AlphaLoading::Instance()->EndLoading();
    // Has to happen before the routine reads the counter: the first visit takes it from 0 to 1,
    // the value tested there.
    PlayStats::IncreaseGamePlayCount();
    SettingController::ApplySetting();
    engine::Log::Info(std::string("Quality setting ") + kQualityLevelName);
    // The check decides for itself whether to run; found by name so the home screen does not
    // depend on the online code.
    engine::GameObject* check = engine::GameObject::Create("FrcUpdt");
    if (const engine::ComponentType* type = engine::ComponentRegistry::find("FrcUpdt"))
        check->AddComponent(*type);
    else
        engine::Log::Warning("HomeController: no FrcUpdt component type, the forced-update check does not run");
}

void HomeController::EnterGame() {
    AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
    AlphaLoading::Instance()->StartLoading();
    StartRoutine(DelayLoadGame());
}

engine::Routine HomeController::DelayLoadGame() { return DelayLoadGameRoutine(); }

engine::Routine HomeController::DelayLoadGameRoutine() {
    // Gives the loading screen begun in EnterGame one second before the scene load starts.
    co_await engine::WaitForSeconds{kLoadDelaySeconds};
    // A counter of 1 loads "Game"; 2 or more loads "ModeSelect".
    engine::SceneManager::LoadScene(PlayStats::GetGamePlayCount() == 1 ? "Game" : "ModeSelect");
}

}  // namespace game
