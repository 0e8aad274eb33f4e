#pragma once
#include <string>
#include <vector>

namespace contentgen {

// One chord of a progression: its root as a pitch class and its tones as intervals above it.
struct Chord {
    int root = 0;                // pitch class 0..11
    std::vector<int> intervals;  // semitones above the root, 0 first
    bool containsPitchClass(int pitchClass) const;
};

// A key (tonic and mode) and the chords of a progression written as Roman numerals over it:
// upper case major, lower case minor, a trailing "o" diminished, "7" a seventh, a leading "b" or
// "#" lowers or raises the major scale's degree (bVII is the same chord in every mode).
class Harmony {
public:
    Harmony(const std::string& tonic, const std::string& mode);

    int tonic() const { return tonic_; }
    bool isMinor() const { return minor_; }
    // MIDI note of a scale degree counted from the tonic in the octave of `tonicMidi`
    // (degree 7 is the tonic an octave up, -1 the leading note below).
    int degreeToMidi(int degree, int tonicMidi) const;
    // The degree whose note is nearest to a MIDI note.
    int nearestDegree(int midi, int tonicMidi) const;
    Chord parseNumeral(const std::string& numeral) const;
    std::vector<Chord> parseProgression(const std::vector<std::string>& numerals) const;

private:
    int tonic_ = 0;
    bool minor_ = false;
    std::vector<int> steps_;  // semitones of the seven degrees
};

}  // namespace contentgen
