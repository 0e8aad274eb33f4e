/*
 * Sets a pooled burst's start colour from a table indexed by lane.
 */
#include "game/ingame/TouchEffect.h"

namespace game {

void TouchEffect::SetColorId(int lane) {
    if (lane < 0 || size_t(lane) >= colorLane.size()) return;
    if (auto* p = particle.get()) p->startColor = colorLane[size_t(lane)];
}

}  // namespace game
