#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// A random element, an in-place shuffle and an emptiness test. A caller may hand in its own
// random source (a test's fixed sequence); without one they draw from the game's generator.
class CollectionUtils {
public:
    CollectionUtils() = delete;

    // Answers a whole number from 0 up to, not including, its argument.
    using RandomSource = std::function<int32_t(int32_t upperExclusive)>;

    // The game's one seeded generator, so a run with the same seed draws the same.
    static int32_t NextShared(int32_t upperExclusive) { return engine::Random::Range(0, upperExclusive); }

    // None for an empty sequence.
    template <class T>
    static std::optional<T> RandomElement(const std::vector<T>& sequence, const RandomSource& random = {}) {
        if (sequence.empty()) return std::nullopt;
        return sequence[size_t(draw(random, int32_t(sequence.size())))];
    }

    // Fisher-Yates from the last position down: each position swaps with one drawn from 0 up to
    // and including itself.
    template <class T>
    static void Shuffle(std::vector<T>& list, const RandomSource& random = {}) {
        int32_t n = int32_t(list.size());
        while (n > 1) {
            int32_t k = draw(random, n);
            --n;
            std::swap(list[size_t(k)], list[size_t(n)]);
        }
    }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }

private:
    // A source that answers outside 0..upper-1 is held to that range.
    static int32_t draw(const RandomSource& random, int32_t upperExclusive) {
        int32_t k = random ? random(upperExclusive) : NextShared(upperExclusive);
        return k < 0 ? 0 : k >= upperExclusive ? upperExclusive - 1 : k;
    }
};

}  // namespace game
