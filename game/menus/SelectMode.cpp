/*
 * Keeps the chosen difficulty as an index and shows the object at that index. Start takes the
 * index from the level model and the arrows step it through changeTo; both end in RefreshModeView,
 * which switches the objects to match.
 */
#include "game/menus/SelectMode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"
#include "game/ingame/InGameAds.h"
#include "game/play/LevelController.h"

namespace game {

void SelectMode::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        engine::UiActions::Register<SelectMode>("NextMode", &SelectMode::NextMode);
        engine::UiActions::Register<SelectMode>("PreviousMode", &SelectMode::PreviousMode);
        return true;
    }();
    (void)registered;
}

void SelectMode::Start() {
    if (LevelController* level = LevelController::Instance.get()) {
        currentMode = int(level->difficulty);
    } else {
        engine::Log::Warning("SelectMode on '" + gameObject()->path() + "': no level model, starting on normal");
        currentMode = 1;
    }
    // Refreshes directly and not through changeTo, so opening the screen asks for no ad.
    RefreshModeView();
}

void SelectMode::NextMode() { changeTo(currentMode + 1); }
void SelectMode::PreviousMode() { changeTo(currentMode - 1); }

void SelectMode::changeTo(int mode) {
    // The choice wraps at both ends: from 0 the previous mode is 2, and from 2 the next is 0.
    if (mode < 0) mode = kModeCount - 1;
    if (mode >= kModeCount) mode = 0;
    currentMode = mode;
    RefreshModeView();
    // Every change offers an interstitial and goes on at once.
    InGameAds::Current()->ShowAdsAndLoading(false, nullptr, nullptr);
}

// Gathers every fault in the object list into one error line and still switches the objects that
// are there, so a gap in the scene data costs only its own picture.
void SelectMode::RefreshModeView() {
    std::string problems;
    if (modeObjects.size() < size_t(kModeCount))
        problems = "modeObjects holds " + std::to_string(modeObjects.size()) + " of 3 difficulties";
    for (size_t i = 0; i < modeObjects.size(); ++i) {
        if (modeObjects[i]) modeObjects[i]->SetActive(int(i) == currentMode);
        else problems += std::string(problems.empty() ? "" : "; ") + "modeObjects[" + std::to_string(i) + "] is none";
    }
    if (!problems.empty()) engine::Log::Error("SelectMode on '" + gameObject()->path() + "': " + problems);
}

}  // namespace game
