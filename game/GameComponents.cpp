#include "game/GameComponents.h"

namespace game {

void RegisterGameComponents() {}

}  // namespace game
