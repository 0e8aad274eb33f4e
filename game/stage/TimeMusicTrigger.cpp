#include "game/stage/TimeMusicTrigger.h"

#include "game/play/GameController.h"
#include "game/play/MusicController.h"

namespace game {

void TimeMusicTrigger::Update() {
    if (isTriggered) return;
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    MusicController* feed = controller->musicController.get();
    if (!feed) return;
    if (!(feed->GetCurrentTimePlay() > timeTrigger)) return;
    // Set first: an action that reaches back here (a trigger firing this object) finds it fired.
    isTriggered = true;
    // An entry left empty or destroyed with its object is skipped; the rest still fire in order.
    for (auto& entry : listTrigger)
        if (DoTrigger* action = entry.get()) action->Trigger();
}

}  // namespace game
