#pragma once
#include "Composition.h"
#include "Random.h"
#include "SongDescription.h"
#include "StereoBuffer.h"

namespace contentgen {

// A singing voice by formant synthesis: a band-limited glottal saw through five resonances
// shaped like a sung vowel, with a scoop into the pitch, delayed vibrato and a plosive at the
// start of each syllable. Every note starts out of silence with a quick attack and stops with
// a short release at its end, so its onset and held length can be read off the track.
class VoiceSynth {
public:
    explicit VoiceSynth(std::uint64_t seed) : random_(seed) {}
    void sing(StereoBuffer& out, const SungNote& note, const VoiceStyle& style);

    static constexpr double kReleaseSeconds = 0.02;

private:
    Random random_;
};

}  // namespace contentgen
