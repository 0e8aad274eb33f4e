#include "engine/core/Log.h"
#include "game/play/GameController.h"

namespace game {

engine::Routine GameController::PlayLoseAnimations() {
    // The stage's losing sequence belongs to the stage's animation player, not built here: the
    // revival offer comes at once.
    engine::Log::Warning("GameController :: the stage's losing animations are not played yet");
    OnLoseAnimationsDone();
    co_return;
}

}  // namespace game
