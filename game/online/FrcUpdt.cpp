#include "game/online/FrcUpdt.h"

#include "engine/core/Log.h"
#include "game/core/GameConstants.h"

namespace game {

void FrcUpdt::Start() {
    if (GameConstants::CallBackend <= 0 || Instance) return;
    Instance = this;
    engine::Log::Info("FrcUpdt :: the forced-update request is not sent by this build");
}

}  // namespace game
