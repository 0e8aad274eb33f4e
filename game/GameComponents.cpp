/*
 * Ties the names used in scene and prefab data to the C++ types behind them, in one function that
 * runs top to bottom. A component needs its header above and a Register call below; several types
 * also publish named actions or events, mostly through a static method of their own. Here each of
 * those calls comes after the Register call of its type, and the song data loader comes before the
 * first component. The calls are grouped loosely by part of the game.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/DebugList.h"
#include "game/GameStatic.h"
#include "game/core/AudioManager2.h"
#include "game/core/DelayedAction.h"
#include "game/core/InGameDebugAddToScreen.h"
#include "game/core/RoutineRunnerInstance.h"
#include "game/core/SongData.h"
#include "game/core/sprite.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/HealthBar.h"
#include "game/ingame/HighScore.h"
#include "game/ingame/ReplayGame.h"
#include "game/ingame/TavroGameResult.h"
#include "game/ingame/TimeCountDown.h"
#include "game/ingame/TouchEffect.h"
#include "game/menus/BoostItem.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/CharacterSelectCell.h"
#include "game/menus/CharacterSelectionController.h"
#include "game/menus/HomeController.h"
#include "game/menus/MapSelectListLoad.h"
#include "game/menus/PlayerProperty.h"
#include "game/menus/SettingController.h"
#include "game/menus/TestCharacterController.h"
#include "game/menus/WeaponProperty.h"
#include "game/menus/WeaponSelect.h"
#include "game/menus/WeaponSelectCell.h"
#include "game/online/AdsManager.h"
#include "game/online/AppTrackingController.h"
#include "game/online/BannerAds.h"
#include "game/online/BannerArea.h"
#include "game/online/FrcUpdt.h"
#include "game/online/GSHelper.h"
#include "game/online/GSRestAPI.h"
#include "game/online/ImageDownloader.h"
#include "game/online/NetworkConnectionStatus.h"
#include "game/online/RemoteConfig.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/play/MusicController.h"
#include "game/play/MusicPlayer.h"
#include "game/play/TutorialController.h"
#include "game/stage/AnimationTick.h"
#include "game/stage/AnimationTool.h"
#include "game/stage/AnimationTrigger.h"
#include "game/stage/BPMTick.h"
#include "game/stage/Character.h"
#include "game/stage/DoTrigger.h"
#include "game/stage/ImageScaleTick.h"
#include "game/stage/MapData.h"
#include "game/stage/MovingLoop.h"
#include "game/stage/MovingLopUI.h"
#include "game/stage/NoteThemeData.h"
#include "game/stage/ParallaxBackground.h"
#include "game/stage/PlayOnEnable.h"
#include "game/stage/PlaySoundOnEnable.h"
#include "game/stage/PlaySoundTrigger.h"
#include "game/stage/RotationLoop.h"
#include "game/stage/ShakeRandom.h"
#include "game/stage/TextScoreBonusEffect.h"
#include "game/stage/TimeMusicTrigger.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/CanvasScaleMatchModifier.h"
#include "game/ui/Dialog.h"
#include "game/ui/ExitGamePopup.h"
#include "game/ui/HomeLoader.h"
#include "game/ui/ImageAnimate.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/Popup.h"
#include "game/ui/RatePopup.h"
#include "game/ui/SceneLoading.h"
#include "game/ui/ShowAnimation.h"
#include "game/ui/ShowAnimationTranform.h"
#include "game/ui/TitleIntro.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastHolder.h"
#include "game/ui/ToastManager.h"
// Menus: tabs, difficulty, song list and free play.
#include "game/menus/FreePlayController.h"
#include "game/menus/ListSongController.h"
#include "game/menus/ModeSelectController.h"
#include "game/menus/SelectMode.h"
#include "game/menus/SongDiscAvatar.h"
#include "game/menus/SongUI.h"
#include "game/menus/SwapCharacterSelect.h"
#include "game/menus/TabController.h"
#include "game/menus/TabHeader.h"
#include "game/menus/WeekSelect.h"

namespace game {

// Takes no arguments and checks no result, so a forgotten line does not stop the build: the type
// still compiles and is simply not entered under its name here. To add a component, include its
// header, add its Register line and, if it has actions or events, the call that publishes them.
void RegisterGameComponents() {
    // SongData gets a loader and no Register call here. GameStatic refers to it through its
    // songData field, and the unlock pass there stops when that reference is empty.
    SongData::RegisterLoader();
    // The template argument picks the type and the string is the name that data asks for. The
    // compiler does not compare the two, so a copied line with just one of them changed still
    // builds and enters a type under another's name.
    engine::ComponentRegistry::Register<AudioManager2>("AudioManager2");
    engine::ComponentRegistry::Register<DelayedAction>("DelayedAction");
    engine::ComponentRegistry::Register<RoutineRunnerInstance>("RoutineRunnerInstance");
    engine::ComponentRegistry::Register<BPMTick>("BPMTick");
    // LevelController carries the song list that GameStatic reads; with a hub but no level model,
    // the hub falls back to an empty list.
    engine::ComponentRegistry::Register<LevelController>("LevelController");
    engine::ComponentRegistry::Register<GameStatic>("GameStatic");
    // Lower case in both places: the class itself is written this way, and the string keeps its
    // spelling.
    engine::ComponentRegistry::Register<sprite>("sprite");
    engine::ComponentRegistry::Register<InGameDebugAddToScreen>("InGameDebugAddToScreen");
    engine::ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
    engine::ComponentRegistry::Register<MusicController>("MusicController");
    engine::ComponentRegistry::Register<GameController>("GameController");
    engine::ComponentRegistry::Register<BoxBase>("BoxBase");
    engine::ComponentRegistry::Register<Character>("Character");
    engine::ComponentRegistry::Register<MapData>("MapData");
    engine::ComponentRegistry::Register<NoteThemeData>("NoteThemeData");
    engine::ComponentRegistry::Register<AnimationTool>("AnimationTool");
    // The events of AnimationTool are set up inside that class, so a change to them is made there
    // and this line stays as it is.
    AnimationTool::RegisterEvents();
    engine::ComponentRegistry::Register<AlphaLoading>("AlphaLoading");
    engine::ComponentRegistry::Register<GSRestAPI>("GSRestAPI");
    engine::ComponentRegistry::Register<BannerAds>("BannerAds");
    engine::ComponentRegistry::Register<FrcUpdt>("FrcUpdt");
    // The one action bound here by hand: it pairs the name OnClick with a member function of
    // BannerAds. The other types with actions do their binding inside RegisterActions. If the
    // member function is renamed, the string can stay as it is for the data that uses it.
    engine::UiActions::Register<BannerAds>("OnClick", &BannerAds::OnClick);
    engine::ComponentRegistry::Register<GSHelper>("GSHelper");
    engine::ComponentRegistry::Register<ImageDownloader>("ImageDownloader");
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
    engine::ComponentRegistry::Register<TutorialController>("TutorialController");
    engine::ComponentRegistry::Register<TouchEffect>("TouchEffect");
    engine::ComponentRegistry::Register<DoTrigger>("DoTrigger");
    engine::ComponentRegistry::Register<AnimationTrigger>("AnimationTrigger");
    engine::ComponentRegistry::Register<PlaySoundTrigger>("PlaySoundTrigger");
    engine::ComponentRegistry::Register<TimeMusicTrigger>("TimeMusicTrigger");
    engine::ComponentRegistry::Register<AnimationTick>("AnimationTick");
    // Belongs to the DoTrigger line a few rows up; keep the two in step when moving or removing
    // that type.
    DoTrigger::RegisterActions();
    engine::ComponentRegistry::Register<ImageScaleTick>("ImageScaleTick");
    engine::ComponentRegistry::Register<PlaySoundOnEnable>("PlaySoundOnEnable");
    engine::ComponentRegistry::Register<PlayOnEnable>("PlayOnEnable");
    engine::ComponentRegistry::Register<ParallaxBackground>("ParallaxBackground");
    engine::ComponentRegistry::Register<ShakeRandom>("ShakeRandom");
    engine::ComponentRegistry::Register<MovingLoop>("MovingLoop");
    // Spelled with a single o in Lop, in the class and in the string alike. Data that asks for
    // MovingLoopUI would not match this entry, so a changed spelling here needs the same change in
    // the data.
    engine::ComponentRegistry::Register<MovingLopUI>("MovingLopUI");
    engine::ComponentRegistry::Register<RotationLoop>("RotationLoop");
    // The Register call for GameUI stands well above, next to HealthBar. Removing the type means
    // removing both lines.
    GameUI::RegisterActions();
    // The end of a song: the revival offer, the result and the testers' commands.
    engine::ComponentRegistry::Register<ReplayGame>("ReplayGame");
    engine::ComponentRegistry::Register<TimeCountDown>("TimeCountDown");
    engine::ComponentRegistry::Register<TavroGameResult>("TavroGameResult");
    engine::ComponentRegistry::Register<HighScore>("HighScore");
    // Registering makes the type known and no more: the console commands appear when a DebugList
    // in a scene runs Start. Scenes that hold none do not add them.
    engine::ComponentRegistry::Register<DebugList>("DebugList");
    engine::ComponentRegistry::Register<FrcUpdt>("FrcUpdt");
    // Pairs with the first Register line of this group, so the actions of ReplayGame are in place
    // for any scene loaded after this function returns.
    ReplayGame::RegisterActions();
    engine::ComponentRegistry::Register<ToastManager>("ToastManager");
    engine::ComponentRegistry::Register<ToastHolder>("ToastHolder");
    engine::ComponentRegistry::Register<Toast>("Toast");
    engine::ComponentRegistry::Register<Popup>("Popup");
    engine::ComponentRegistry::Register<RatePopup>("RatePopup");
    engine::ComponentRegistry::Register<ExitGamePopup>("ExitGamePopup");
    engine::ComponentRegistry::Register<TitleIntro>("TitleIntro");
    // Like AnimationTool, TitleIntro publishes events and not actions, through a call named
    // accordingly.
    TitleIntro::RegisterEvents();
    engine::ComponentRegistry::Register<HomeLoader>("HomeLoader");
    engine::ComponentRegistry::Register<ButtonController>("ButtonController");
    engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
    engine::ComponentRegistry::Register<ShowAnimation>("ShowAnimation");
    // The class is written Tranform, and the string repeats that exactly, as does the include
    // path. All three have to agree with their counterparts letter by letter.
    engine::ComponentRegistry::Register<ShowAnimationTranform>("ShowAnimationTranform");
    engine::ComponentRegistry::Register<RemoteConfig>("RemoteConfig");
    engine::ComponentRegistry::Register<NetworkConnectionStatus>("NetworkConnectionStatus");
    engine::ComponentRegistry::Register<AppTrackingController>("AppTrackingController");
    // Home, settings and boosts.
    engine::ComponentRegistry::Register<SettingController>("SettingController");
    // From here on a type with actions is followed directly by the call that publishes them, so
    // the pair reads and moves as one. TabHeader is the exception.
    SettingController::RegisterActions();
    engine::ComponentRegistry::Register<HomeController>("HomeController");
    HomeController::RegisterActions();
    engine::ComponentRegistry::Register<BoostItem>("BoostItem");
    BoostItem::RegisterActions();
    // Has no actions call beside it: this function enters the type by name and does nothing more
    // for it.
    engine::ComponentRegistry::Register<TestCharacterController>("TestCharacterController");
    // Selection and weapon catalogues.
    engine::ComponentRegistry::Register<CharacterSelect>("CharacterSelect");
    CharacterSelect::RegisterActions();
    engine::ComponentRegistry::Register<CharacterSelectCell>("CharacterSelectCell");
    // The cell publishes its actions separately from CharacterSelect, so each of the two calls has
    // to stay for as long as its own type does.
    CharacterSelectCell::RegisterActions();
    engine::ComponentRegistry::Register<MapSelectListLoad>("MapSelectListLoad");
    engine::ComponentRegistry::Register<CharacterSelectionController>("CharacterSelectionController");
    engine::ComponentRegistry::Register<WeaponSelect>("WeaponSelect");
    WeaponSelect::RegisterActions();
    engine::ComponentRegistry::Register<WeaponSelectCell>("WeaponSelectCell");
    WeaponSelectCell::RegisterActions();
    engine::ComponentRegistry::Register<WeaponProperty>("WeaponProperty");
    engine::ComponentRegistry::Register<PlayerProperty>("PlayerProperty");
    // Menus: tabs, difficulty, song list and free play.
    engine::ComponentRegistry::Register<TabHeader>("TabHeader");
    engine::ComponentRegistry::Register<TabController>("TabController");
    // Placed after TabController, so both tab types are registered by the time the actions of
    // TabHeader are published.
    TabHeader::RegisterActions();
    engine::ComponentRegistry::Register<SelectMode>("SelectMode");
    SelectMode::RegisterActions();
    engine::ComponentRegistry::Register<SwapCharacterSelect>("SwapCharacterSelect");
    SwapCharacterSelect::RegisterActions();
    engine::ComponentRegistry::Register<ListSongController>("ListSongController");
    // ListSongController also serves code outside the menus: GameStatic reads its FreeSongIds in
    // the unlock pass and calls its reload after an unlock.
    ListSongController::RegisterActions();
    engine::ComponentRegistry::Register<SongUI>("SongUI");
    SongUI::RegisterActions();
    engine::ComponentRegistry::Register<SongDiscAvatar>("SongDiscAvatar");
    engine::ComponentRegistry::Register<FreePlayController>("FreePlayController");
    FreePlayController::RegisterActions();
    engine::ComponentRegistry::Register<WeekSelect>("WeekSelect");
    WeekSelect::RegisterActions();
    engine::ComponentRegistry::Register<ModeSelectController>("ModeSelectController");
    // Once this last call returns, the names and actions above are in place, so game scenes are to
    // be loaded after this point and not before.
    ModeSelectController::RegisterActions();
}

}  // namespace game
