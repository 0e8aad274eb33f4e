#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Every running tween, moved once a frame by the tween module (after Update and the routines,
// before LateUpdate) in the order they were made. A tween made during a frame (in Update, a
// routine, a button) first moves in that frame's pass by the frame's whole delta; one made by a
// tween callback during a pass first moves in the next pass. Finished and killed tweens leave
// the list at the end of the pass. Main thread only.
class TweenManager {
public:
    // Takes a new tween and makes sure the engine will move it.
    static void add(std::shared_ptr<Tween> tween);
    // One pass: game-time tweens move by deltaTime, real-time ones by unscaledDeltaTime.
    static void update(float deltaTime, float unscaledDeltaTime);

    // Kills the running tweens (not those inside sequences) that match; with complete they first
    // jump to their end and call their completion. Returns how many were killed.
    static int kill(const std::function<bool(const Tween&)>& matches, bool complete);
    static bool any(const std::function<bool(const Tween&)>& matches);
    // Drops everything without callbacks (the engine does this when it shuts down).
    static void clear();
    static size_t activeCount();

    // Where shakes draw their jumps from: the program's one generator, so the run's seed
    // decides every shake; tests seed it to see the same shake every run.
    static std::mt19937& random();
    static void seed(uint32_t seed);

private:
    static void compact();
};

}  // namespace engine
