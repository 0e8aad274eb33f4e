#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Harmony.h"

namespace contentgen {

enum class Side { Opponent, Player };

enum class SectionKind { Intro, Verse, Chorus, Break, Outro };

// A stretch of the song with one character (verse, chorus, ...). Sung sections become the
// chart's segments; instrumental ones join the segment before or after them.
struct Section {
    SectionKind kind = SectionKind::Verse;
    std::string name;
    int startBar = 0;
    int bars = 0;
    bool sung = false;
};

// One sung note: the vocal track sings it and the charts place their tiles on it. Times are
// sample frames so that a chart time is the exact frame of the sound.
struct SungNote {
    int step = 0;         // sixteenth step from the song's start
    int lengthSteps = 1;  // written length
    std::size_t startFrame = 0;
    std::size_t endFrame = 0;  // the release begins here; the held sound lasts until then
    int midi = 60;
    int degree = 0;
    Side side = Side::Opponent;
    int lane = 0;
    int vowel = 0;
    int consonant = 0;
    float velocity = 0.9f;
    int strength = 0;     // 3 downbeat of a bar, 2 beat, 1 eighth, 0 sixteenth
    bool accent = false;  // a strong note: the hard chart doubles it
    bool held = false;    // the voice holds it: a long tile
    int phrase = 0;
    int section = 0;
};

// Everything the renderers and the chart writer share about one song.
struct Composition {
    int bpm = 120;
    float swing = 0.0f;
    int totalBars = 0;
    std::size_t totalFrames = 0;
    std::vector<Section> sections;
    std::vector<Chord> barChords;  // one chord per bar
    std::vector<SungNote> notes;   // in time order

    double stepSeconds(double step) const;
    std::size_t stepFrame(double step) const;
    double barSeconds() const { return 240.0 / bpm; }
};

}  // namespace contentgen
