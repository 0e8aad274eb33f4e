#pragma once
#include <cstdint>
#include <vector>

namespace contentgen {

// A small seeded generator (xoshiro256**) so that every build makes the same songs on every
// machine: the standard distributions differ between library versions, this does not.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    double uniform();                      // [0, 1)
    double uniform(double lo, double hi);  // [lo, hi)
    int range(int lo, int hi);             // lo..hi, both included
    bool chance(double probability);
    // Noise in -1..1 with a triangular distribution: smoother than uniform, cheap per sample.
    float noise();

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::uint64_t state_[4];
};

}  // namespace contentgen
