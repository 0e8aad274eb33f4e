#pragma once
#include <cstddef>

#include "Random.h"
#include "StereoBuffer.h"

namespace contentgen {

enum class DrumSound { Kick, Snare, Clap, HatClosed, HatOpen, Crash, Shaker, Tom, Rim };

// Synthesised drums: each hit is rendered on its own into the bus it is given.
class DrumKit {
public:
    explicit DrumKit(std::uint64_t seed) : random_(seed) {}
    void hit(StereoBuffer& out, DrumSound sound, std::size_t frame, float gain, float pan);

private:
    Random random_;
};

}  // namespace contentgen
