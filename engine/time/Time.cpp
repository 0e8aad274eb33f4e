/*
 * Advances the frame clocks in shared state: realtime takes the whole non-negative delta, game and
 * unscaled time one capped at maximumDeltaTime.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    s_.realtime += realDelta;
    float unscaled = float(std::min<double>(realDelta, s_.maximumDeltaTime));
    s_.unscaledDeltaTime = unscaled;
    s_.deltaTime = unscaled * s_.timeScale;
    s_.unscaledTime += unscaled;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

}  // namespace engine
