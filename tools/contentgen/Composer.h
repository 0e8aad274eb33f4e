#pragma once
#include <vector>

#include "Composition.h"
#include "Harmony.h"
#include "Random.h"
#include "SongDescription.h"

namespace contentgen {

// Writes one song: its sections, a chord for every bar, and the sung melody as a call by one
// character answered by the other. Each section kind has one theme that comes back varied, so a
// chorus is recognisable the second time; the answer copies the call's rhythm and bends its
// pitches to the chords under it.
class Composer {
public:
    explicit Composer(const SongDescription& song);
    Composition compose();

private:
    struct PhraseNote {
        int step = 0;    // from the phrase's first bar
        int length = 1;  // up to the next note, or the held length of the last one
        int degree = 0;
        int strength = 0;
        bool held = false;  // sung on to its full length; other notes are sung short
    };
    using Phrase = std::vector<PhraseNote>;

    void planSections(Composition& composition);
    void planChords(Composition& composition);
    Phrase makePhrase(const Composition& composition, int firstBar, bool chorus, bool allowHolds);
    std::vector<int> makeRhythm(bool chorus, bool allowHolds, int& cadenceEnd, std::vector<bool>& held);
    Phrase vary(const Phrase& phrase, float amount);
    void fitToChords(Phrase& phrase, const Composition& composition, int firstBar, bool cadence);
    void shiftDegrees(Phrase& phrase, int by);
    void place(Composition& composition, const Phrase& phrase, int firstBar, Side side, int phraseIndex,
               int sectionIndex);
    void assignLanes(Composition& composition);

    int nearestChordTone(const Chord& chord, int targetDegree, int avoid);
    bool isChordTone(const Chord& chord, int degree) const;
    int pitchClassOf(int degree) const;
    bool clashes(const Chord& chord, int degree) const;
    int restSteps() const;

    const SongDescription& song_;
    Harmony harmony_;
    Random random_;
    int phraseBars_ = 2;
    bool allowSixteenths_ = false;
};

}  // namespace contentgen
