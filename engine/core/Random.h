#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable random source of the whole program: every draw that can change what a
// player sees or hears (bonus rows, shuffles, ad order, decorations, shakes, particles) comes
// from here, so a headless run with the same seed and the same input replays exactly.
// Main thread only.
class Random {
public:
    // Restarts the sequence; the same seed gives the same draws from here on.
    static void seed(uint64_t value);
    static uint64_t currentSeed();
    // A seed drawn from the machine, for a run that was given none (log it so it can be repeated).
    static uint64_t freshSeed();

    // A whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A number in [min, max]; min when max < min.
    static float Range(float min, float max);
    // A number in [0, 1].
    static float value();

    // For standard algorithms (std::shuffle, distributions).
    static std::mt19937& generator();
};

}  // namespace engine
