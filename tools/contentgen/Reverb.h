#pragma once
#include <vector>

#include "StereoBuffer.h"

namespace contentgen {

// A plain Schroeder-Moorer room (eight damped combs, four allpasses per side, the right side
// offset for width). It only ever runs on the instrumental's send bus: the vocal track stays
// dry so every sung note starts out of silence.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    // Adds the wet signal of `send` into `out`.
    void process(const StereoBuffer& send, StereoBuffer& out, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    float feedback_;
    float damping_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

}  // namespace contentgen
