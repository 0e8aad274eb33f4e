/*
 * Turns key names, scale degrees and Roman numerals into pitch classes, MIDI notes and chords. The
 * constructor fixes the tonic and the mode's seven semitone steps, and the other methods read them
 * without changing them. Unknown keys, modes and numerals, and an empty progression, throw
 * std::runtime_error instead of falling back to a default.
 */
#include "Harmony.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace contentgen {

namespace {
// The two tables hold the two spellings of each black key, so "Eb" and "D#" both give 3. The match
// is exact, including case.
int pitchClassOf(const std::string& name) {
    static const char* const kNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    for (int i = 0; i < 12; ++i) {
        if (name == kNames[i]) return i;
    }
    static const char* const kSharps[12] = {"C", "Db", "D", "D#", "E", "F", "Gb", "G", "G#", "A", "A#", "B"};
    for (int i = 0; i < 12; ++i) {
        if (name == kSharps[i]) return i;
    }
    throw std::runtime_error("unknown key \"" + name + "\"");
}
// Plain C++ division and remainder round towards zero, which would put negative degrees in the
// wrong octave. For -1 and 7 these give -1 and 6. Both expect a positive b.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int posMod(int a, int b) { return ((a % b) + b) % b; }
}  // namespace

bool Chord::containsPitchClass(int pitchClass) const {
    for (int i : intervals) {
        if ((root + i) % 12 == posMod(pitchClass, 12)) return true;
    }
    return false;
}

Harmony::Harmony(const std::string& tonic, const std::string& mode) : tonic_(pitchClassOf(tonic)) {
    if (mode == "major") {
        steps_ = {0, 2, 4, 5, 7, 9, 11};
    } else if (mode == "minor") {
        steps_ = {0, 2, 3, 5, 7, 8, 10};
        minor_ = true;
    } else if (mode == "dorian") {
        steps_ = {0, 2, 3, 5, 7, 9, 10};
        minor_ = true;
    } else if (mode == "mixolydian") {
        steps_ = {0, 2, 4, 5, 7, 9, 10};
    } else {
        throw std::runtime_error("unknown mode \"" + mode + "\"");
    }
}

int Harmony::degreeToMidi(int degree, int tonicMidi) const {
    // In C major with tonicMidi 60, degree -1 gives 60 - 12 + 11 = 59, the B below.
    return tonicMidi + 12 * floorDiv(degree, 7) + steps_[static_cast<std::size_t>(posMod(degree, 7))];
}

int Harmony::nearestDegree(int midi, int tonicMidi) const {
    int best = 0, bestDistance = 1000;
    for (int d = -21; d <= 28; ++d) {
        const int distance = std::abs(degreeToMidi(d, tonicMidi) - midi);
        // The strict comparison keeps the lower degree on a tie: in C major with tonic 60, note 61
        // gives degree 0, not 1. Notes beyond the searched range get the degree at its end.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

Chord Harmony::parseNumeral(const std::string& numeral) const {
    std::size_t at = 0;
    int shift = 0;
    if (at < numeral.size() && (numeral[at] == 'b' || numeral[at] == '#')) {
        shift = numeral[at] == 'b' ? -1 : 1;
        ++at;
    }
    // Longer numerals stand before their own prefixes, because the first match wins: with "v"
    // ahead of "vii", the latter would be read as a fifth degree with suffix "ii".
    static const char* const kNumerals[7] = {"vii", "iii", "vi", "iv", "ii", "v", "i"};
    static const int kDegrees[7] = {6, 2, 5, 3, 1, 4, 0};
    std::string lower;
    for (char c : numeral.substr(at)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int degree = -1;
    std::size_t length = 0;
    for (int i = 0; i < 7; ++i) {
        const std::string n = kNumerals[i];
        if (lower.compare(0, n.size(), n) == 0) {
            degree = kDegrees[i];
            length = n.size();
            break;
        }
    }
    if (degree < 0) throw std::runtime_error("unknown chord numeral \"" + numeral + "\"");
    const bool upper = std::isupper(static_cast<unsigned char>(numeral[at])) != 0;
    const std::string suffix = numeral.substr(at + length);
    Chord chord;
    // A numeral without an accidental takes its root from the key's own scale (VII in a minor
    // key is a whole step under the tonic); with one, from the major scale, as written
    // (bVII is a whole step under the tonic in any mode).
    static const int kMajorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    // In a minor key "VII" takes step 10 from the scale, and "bVII" takes 11 and the shift of -1,
    // so both reach the same root.
    const int step = at > 0 ? kMajorSteps[degree] : steps_[static_cast<std::size_t>(degree)];
    chord.root = posMod(tonic_ + step + shift, 12);
    if (suffix.find('o') != std::string::npos) {
        chord.intervals = {0, 3, 6};
    } else if (upper) {
        chord.intervals = {0, 4, 7};
    } else {
        chord.intervals = {0, 3, 7};
    }
    // "M7" has to be tested first, as it also contains the '7' of the next test.
    if (suffix.find("M7") != std::string::npos) {
        chord.intervals.push_back(11);
    } else if (suffix.find('7') != std::string::npos) {
        chord.intervals.push_back(10);
    }
    return chord;
}

std::vector<Chord> Harmony::parseProgression(const std::vector<std::string>& numerals) const {
    std::vector<Chord> chords;
    for (const auto& n : numerals) chords.push_back(parseNumeral(n));
    if (chords.empty()) throw std::runtime_error("empty chord progression");
    return chords;
}

}  // namespace contentgen
