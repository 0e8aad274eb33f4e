#include "game/ui/LoadingProgress.h"

#include "engine/core/Random.h"

namespace game {

int LoadingProgress::Advance(int percent, const Steps& steps) {
    if (percent > 98) return percent;
    int next = percent + steps[size_t(engine::Random::Range(0, int(steps.size())))];
    return next > 99 ? 99 : next;
}

}  // namespace game
