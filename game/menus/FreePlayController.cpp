/*
 * Drives the tabs, the way back and the unlock popup of the free-play screen. A tab goes through
 * selectListSong, which records it and has the list controller load the matching mode; Start sends
 * the default tab the same way. The popup serves one id at a time: hiding it clears the current id
 * and checks the queue again, so closing one popup can open the next.
 */
#include "game/menus/FreePlayController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiActions.h"
#include "game/core/GameHub.h"
#include "game/menus/ListSongController.h"
#include "game/menus/SongUI.h"
#include "game/menus/TabHeader.h"
#include "game/ui/AlphaLoading.h"

namespace game {

void FreePlayController::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<FreePlayController>("selectListSong", &FreePlayController::selectListSong);
        UiActions::Register<FreePlayController>("OnBackButtonClick", &FreePlayController::OnBackButtonClick);
        UiActions::Register<FreePlayController>("checkAndShowUnlockSong", &FreePlayController::checkAndShowUnlockSong);
        UiActions::Register<FreePlayController>("hideUnlockSongScreen", &FreePlayController::hideUnlockSongScreen);
        return true;
    }();
    (void)registered;
}

void FreePlayController::Start() {
    selectListSong(defaultTab);
    AlphaLoading::Instance()->EndLoading();
}

void FreePlayController::switchHeaders(bool all, bool favorite, bool online, bool idList) {
    if (allTabHeader) allTabHeader->setActive(all);
    if (favoriteTabHeader) favoriteTabHeader->setActive(favorite);
    if (onlineTabHeader) onlineTabHeader->setActive(online);
    if (idListTabHeader) idListTabHeader->setActive(idList);
}

void FreePlayController::selectListSong(int tab) {
    // currentTab starts at -1, so the default tab 1 gets through in Start, while pressing the open
    // tab again reloads nothing.
    if (tab == currentTab) return;
    // Recorded before the switch, even for a value that loads no list: in the order 2, 3, 2 the
    // last 2 differs from 3 and loads its list again.
    currentTab = tab;
    int mode = 0;
    switch (tab) {
        case ListSongController::LIST_ALL: mode = ListSongController::LIST_ALL; break;
        case ListSongController::LIST_FAVORITE:
            switchHeaders(false, true, false, false);
            mode = ListSongController::LIST_FAVORITE;
            break;
        case ListSongController::LIST_ONLINE:
            switchHeaders(false, false, true, false);
            mode = ListSongController::LIST_ONLINE;
            break;
        case ListSongController::LIST_IDS:
            switchHeaders(false, false, false, true);
            mode = ListSongController::LIST_IDS;
            break;
        default: return;  // 3 is the search field's; other values are only recorded
    }
    // The true asks for a move to the first locked song; the list heeds it only in its all-songs
    // mode.
    if (listSongController) listSongController->loadListSong(mode, true);
    else engine::Log::Error("FreePlayController on '" + gameObject()->path() + "': no listSongController");
}

void FreePlayController::OnBackButtonClick() {
    // One trip back: a second press would load the mode select a second time.
    if (leaving_) return;
    leaving_ = true;
    AlphaLoading::Instance()->StartLoading();
    engine::SceneManager::LoadSceneAsync("ModeSelect");
}

void FreePlayController::showPopup() {
    if (!unlockSongScreen) return;
    unlockSongScreen->SetActive(true);
    // Shrunk to nothing before the tween, or a popup shown a second time would already be at full
    // size and not grow.
    unlockSongScreen->transform().setLocalScale({0, 0, 0});
    engine::Tweens::scale(unlockSongScreen->transform(), {1, 1, 1}, kPopupSeconds);
}

void FreePlayController::checkAndShowUnlockSong() {
    engine::Log::Info("unlockSongID :: " + unlockSongID);
    // An id already set is served first, and the queue stays untouched whether or not its song is
    // found.
    if (!unlockSongID.empty()) {
        if (!listSongController) return;
        if (auto song = listSongController->getSongByID(unlockSongID)) {
            if (unlockSongUI) unlockSongUI->updateInfo(song);
            showPopup();
        }
        return;
    }
    if (listUnlockSongID.empty()) return;
    // A copy, because the erase shifts the vector and a reference to the front would no longer
    // name this id.
    const std::string first = listUnlockSongID.front();
    listUnlockSongID.erase(listUnlockSongID.begin());
    GameHub* hub = GameHub::Current();
    if (auto song = hub ? hub->getSongByID(first) : nullptr) {
        unlockSongID = first;
        if (unlockSongUI) unlockSongUI->updateInfo(song);
        showPopup();
    }
}

void FreePlayController::hideUnlockSongScreen() {
    if (unlockSongScreen) unlockSongScreen->SetActive(false);
    // Cleared before the check, which would otherwise find the same id and open the popup for it
    // again.
    unlockSongID.clear();
    checkAndShowUnlockSong();
}

}  // namespace game
