#pragma once
#include <cstddef>

#include "StereoBuffer.h"

namespace contentgen {

// A saw-and-sub bass with a plucked filter: the filter opens at each note and closes within
// a tenth of a second, so the bass line is heard as notes and not as a drone.
class BassSynth {
public:
    explicit BassSynth(float brightness) : brightness_(brightness) {}
    void note(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity);

private:
    float brightness_;
};

}  // namespace contentgen
