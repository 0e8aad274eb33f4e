#include "game/stage/RotationLoop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotationLoop::Start() {
    // A turn of no length would run all its loops in one step and stand still after.
    if (!(turnDuration > 0)) {
        engine::Log::Warning("RotationLoop :: turnDuration " + std::to_string(turnDuration) + " on '" +
                             gameObject()->name() + "' is not above 0; the object does not turn");
        return;
    }
    engine::Tweens::localRotate(transform(), 360, turnDuration)
        .setRelative()
        .setEase(engine::Ease::Linear)
        .setLoops(kLoops, engine::LoopType::Restart);
}

}  // namespace game
