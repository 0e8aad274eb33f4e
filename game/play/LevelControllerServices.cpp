// What the level model asks of services outside it: the analytics SDK, the debug console,
// the gameplay controller's scene reload and the cross-promotion banners' week list. Each sits
// behind one function here so the level model itself never changes when they arrive.
#include "game/play/LevelController.h"

#include "engine/core/Log.h"

namespace game {

void LevelController::InitAnalytics() {
    // The analytics SDK (sdk/analytics) is not in the build yet: sdk::Services::analytics().initialize().
    engine::Log::Info("LevelController :: analytics not available; nothing to initialise");
}

void LevelController::RegisterConsoleCommands() {
    // The debug console (sdk/console) is not in the build yet. Its four commands:
    //   "cl"  "Change level"     ChangeLevel(int)
    //   "nl"  "Next level"       NextLevel()
    //   "cw"  "Change week"      ChangeWeek(int)
    //   "cli" "Change level id"  ChangeLevelId(string)
}

void LevelController::ReloadSongScene() {
    // The gameplay controller is not in the build yet: when the hub holds one,
    // GameStatic::Instance->gameController->ReloadScene().
    engine::Log::Info("LevelController :: level index " + std::to_string(Instance ? Instance->levelIndex : -1) +
                      "; no song scene to reload");
}

int32_t LevelController::WeekPromotionCount() {
    // The cross-promotion banners' week list (BannerAds) is not in the build yet.
    return 0;
}

}  // namespace game
