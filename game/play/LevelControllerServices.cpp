// What the level model asks of services outside it: the analytics SDK, the debug console,
// the gameplay controller's scene reload and the cross-promotion banners' week list.
#include "game/play/LevelController.h"

#include "engine/core/Log.h"
#include "game/core/GameHub.h"
#include "game/online/BannerAds.h"
#include "game/play/GameController.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/console/DebugConsole.h"

namespace game {

void LevelController::InitAnalytics() { sdk::Services::analytics().initialize(); }

void LevelController::RegisterConsoleCommands() {
    auto& console = sdk::Services::console();
    console.registerCommand("cl", "Change level", &LevelController::ChangeLevel);
    console.registerCommand("nl", "Next level", &LevelController::NextLevel);
    console.registerCommand("cw", "Change week", &LevelController::ChangeWeek);
    console.registerCommand("cli", "Change level id", &LevelController::ChangeLevelId);
}

void LevelController::ReloadSongScene() {
    GameHub* hub = GameHub::Current();
    if (auto* game = dynamic_cast<GameController*>(hub ? hub->runningGame() : nullptr)) {
        game->ReloadScene();
        return;
    }
    engine::Log::Info("LevelController :: level index " + std::to_string(Instance ? Instance->levelIndex : -1) +
                      "; no song scene to reload");
}

int32_t LevelController::WeekPromotionCount() { return int32_t(BannerAds::weekBanners.size()); }

}  // namespace game
