#pragma once

namespace game {

// The rating of a hit, by the tile's distance from the hit line (at most 1, 2, 4 world units).
enum class BonusState : int {
    PERFECT = 0,
    GOOD = 1,
    COOL = 2,
    BAD = 3,
};

}  // namespace game
