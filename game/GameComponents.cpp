#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/AudioManager2.h"
#include "game/core/DelayedAction.h"
#include "game/core/GameStatic.h"
#include "game/core/InGameDebugAddToScreen.h"
#include "game/core/RoutineRunnerInstance.h"
#include "game/core/sprite.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/HealthBar.h"
#include "game/ingame/TextScoreBonusEffect.h"
#include "game/ingame/TouchEffect.h"
#include "game/online/AdsManager.h"
#include "game/online/BannerArea.h"
#include "game/play/LevelController.h"
#include "game/play/MusicController.h"
#include "game/play/MusicPlayer.h"
#include "game/play/SongData.h"
#include "game/stage/BPMTick.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/stage/NoteThemeData.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/CanvasScaleMatchModifier.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageAnimate.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/SceneLoading.h"

namespace game {

void RegisterGameComponents() {
    SongData::RegisterLoader();
    engine::ComponentRegistry::Register<AudioManager2>("AudioManager2");
    engine::ComponentRegistry::Register<DelayedAction>("DelayedAction");
    engine::ComponentRegistry::Register<RoutineRunnerInstance>("RoutineRunnerInstance");
    engine::ComponentRegistry::Register<BPMTick>("BPMTick");
    engine::ComponentRegistry::Register<LevelController>("LevelController");
    engine::ComponentRegistry::Register<GameStatic>("GameStatic");
    engine::ComponentRegistry::Register<sprite>("sprite");
    engine::ComponentRegistry::Register<InGameDebugAddToScreen>("InGameDebugAddToScreen");
    engine::ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
    engine::ComponentRegistry::Register<MusicController>("MusicController");
    engine::ComponentRegistry::Register<Character>("Character");
    engine::ComponentRegistry::Register<MapData>("MapData");
    engine::ComponentRegistry::Register<NoteThemeData>("NoteThemeData");
    engine::ComponentRegistry::Register<AlphaLoading>("AlphaLoading");
    engine::ComponentRegistry::Register<ImageAnimate>("ImageAnimate");
    engine::ComponentRegistry::Register<Dialog>("Dialog");
    engine::ComponentRegistry::Register<AdsManager>("AdsManager");
    engine::ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
    engine::ComponentRegistry::Register<SceneLoading>("SceneLoading");
    engine::ComponentRegistry::Register<CanvasHelper>("CanvasHelper");
    engine::ComponentRegistry::Register<CanvasScaleMatchModifier>("CanvasScaleMatchModifier");
    engine::ComponentRegistry::Register<BannerArea>("BannerArea");
    engine::ComponentRegistry::Register<GameUI>("GameUI");
    engine::ComponentRegistry::Register<HealthBar>("HealthBar");
    engine::ComponentRegistry::Register<TextScoreBonusEffect>("TextScoreBonusEffect");
    engine::ComponentRegistry::Register<TouchEffect>("TouchEffect");
    GameUI::RegisterActions();
}

}  // namespace game
