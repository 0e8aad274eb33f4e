#pragma once
#include <string>

#include "Composition.h"
#include "Random.h"
#include "StereoBuffer.h"

namespace contentgen {

// The melody instrument of music without a singer: "flute" (breathy sine with a little
// second and third harmonic), "clarinet" (odd harmonics) or "square" (a chip lead). Notes start
// from silence and end with a short release, like the singing voice.
class LeadSynth {
public:
    LeadSynth(const std::string& instrument, std::uint64_t seed);
    void play(StereoBuffer& out, const SungNote& note, float vibratoHz, float pan);

private:
    std::string instrument_;
    Random random_;
};

}  // namespace contentgen
