#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/play/PlayMode.h"
#include "game/ui/SceneTransition.h"

namespace game {

class SelectMode;
class WeekSelect;

// The mode select ("ModeSelect"): free play, the story week panel, starting the week on show
// or trying a locked one for a rewarded ad, and home. Every step into a song or the song list
// covers the screen at once, waits a second and passes the menu interstitial gate; the first
// such step ends every other.
class ModeSelectController : public engine::Component {
public:
    engine::Ref<SelectMode> selectMode;
    engine::Ref<WeekSelect> weekSelect;
    engine::Ref<engine::GameObject> characterSelectionEntry;
    bool isStarted = false;

    static void Fields(engine::FieldList<ModeSelectController>& f) {
        f("selectMode", &ModeSelectController::selectMode)("weekSelect", &ModeSelectController::weekSelect)(
            "characterSelectionEntry", &ModeSelectController::characterSelectionEntry);
    }
    static void RegisterActions();

    void Start() override;
    void OnClickHome();
    void OnClickFreePlay();
    void OnClickStoryMode();
    void OnClickStartStoryMode();
    void OnClickTryWeekWithAds();
    void OnTryWeekAdRewarded();

private:
    // The covered step into "LevelSelect" or "Game"; the difficulty (and the level model's
    // start) is copied after the wait.
    void DelayLoadFreePlay();
    void DelayLoadGame(PlayMode mod, bool isTryWeek);
    // Start and Try act only on a story week with songs.
    bool weekHasSongs() const;
    void copyDifficulty() const;
    static void effect();

    SceneTransition transition_;
};

}  // namespace game
