#include "game/stage/TimeMusicTrigger.h"

#include "game/stage/StageHost.h"

namespace game {

void TimeMusicTrigger::Update() {
    if (isTriggered) return;
    StageHost* song = StageHost::Playing();
    if (!song) return;
    const std::optional<float> time = song->musicTimePlay();
    if (!time || !(*time > timeTrigger)) return;
    // Set first: an action that reaches back here (a trigger firing this object) finds it fired.
    isTriggered = true;
    // An entry left empty or destroyed with its object is skipped; the rest still fire in order.
    for (auto& entry : listTrigger)
        if (DoTrigger* action = entry.get()) action->Trigger();
}

}  // namespace game
