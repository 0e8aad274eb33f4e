#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Random.h"
#include "StereoBuffer.h"

namespace contentgen {

// The chord instrument of a song: "epiano" (two-operator FM), "pad" (detuned saws, slow),
// "pluck" (short filtered saw), "organ" (drawbar sines) or "guitar" (overdriven power chords).
class ChordSynth {
public:
    ChordSynth(const std::string& kind, std::uint64_t seed);
    void chord(StereoBuffer& out, std::size_t frame, std::size_t length, const std::vector<int>& midis, float velocity);
    // One arpeggio note: a short bright pluck, whatever the chord instrument is.
    void arpNote(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity, float pan);
    const std::string& kind() const { return kind_; }

private:
    void voice(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity, float pan);

    std::string kind_;
    Random random_;
};

}  // namespace contentgen
