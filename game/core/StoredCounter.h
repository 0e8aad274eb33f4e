#pragma once
#include <cstdint>
#include <limits>

namespace game {

// Counts kept in stored settings (visits, songs played, ads watched, songs or weeks unlocked)
// stop at their largest value: a store that reached it, or was written so by hand, never turns
// a count negative.
class StoredCounter {
public:
    StoredCounter() = delete;

    static constexpr int32_t Next(int32_t count) {
        return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
    }
};

}  // namespace game
