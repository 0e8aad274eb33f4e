#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class ListSongController;
class SongUI;
class TabHeader;

// The free-play screen ("LevelSelect"): its tabs switch the song list's mode and headers, its
// back button returns to the mode select, and a popup shows unlocked songs one id at a time.
class FreePlayController : public engine::Component {
public:
    engine::Ref<engine::GameObject> unlockSongScreen;
    engine::Ref<TabHeader> allTabHeader;  // switched off by tabs 2, 4 and 5; never on by this screen
    engine::Ref<TabHeader> idListTabHeader;
    engine::Ref<TabHeader> favoriteTabHeader;
    engine::Ref<TabHeader> onlineTabHeader;
    engine::Ref<SongUI> unlockSongUI;
    engine::Ref<ListSongController> listSongController;
    std::string unlockSongID;
    std::vector<std::string> listUnlockSongID;  // first in, first out
    int defaultTab = 1;

    int currentTab = -1;

    static void Fields(engine::FieldList<FreePlayController>& f) {
        f("unlockSongScreen", &FreePlayController::unlockSongScreen)("allTabHeader", &FreePlayController::allTabHeader)(
            "idListTabHeader", &FreePlayController::idListTabHeader)(
            "favoriteTabHeader", &FreePlayController::favoriteTabHeader)(
            "onlineTabHeader", &FreePlayController::onlineTabHeader)("unlockSongUI", &FreePlayController::unlockSongUI)(
            "listSongController", &FreePlayController::listSongController)("unlockSongID", &FreePlayController::unlockSongID)(
            "listUnlockSongID", &FreePlayController::listUnlockSongID)("defaultTab", &FreePlayController::defaultTab);
    }
    static void RegisterActions();

    static constexpr float kPopupSeconds = 0.5f;

    void Start() override;
    void selectListSong(int tab);
    void OnBackButtonClick();
    void checkAndShowUnlockSong();
    void hideUnlockSongScreen();

private:
    void switchHeaders(bool all, bool favorite, bool online, bool idList);
    void showPopup();
    bool leaving_ = false;
};

}  // namespace game
