#pragma once
#include <vector>

#include "BassSynth.h"
#include "ChordSynth.h"
#include "Composition.h"
#include "DrumKit.h"
#include "SongDescription.h"
#include "StereoBuffer.h"

namespace contentgen {

// Plays the backing of a song: drums, bass, chords and, in choruses, an arpeggio, each section
// with its own density (a thin intro, a fuller chorus, a drop in the break, a last hit in the
// outro). A muffled backing keeps everything below about 700 Hz, for music whose melody is an
// instrument in the same track and has to stand clear on top.
class Arranger {
public:
    Arranger(const SongDescription& song, const Composition& composition);
    StereoBuffer render(bool muffled);

    // One bar of drums, bass and chord rhythm of a style.
    struct Groove;

private:
    void renderDrums(const Groove& groove, StereoBuffer& dry, StereoBuffer& send, bool muffled);
    void renderBass(const Groove& groove, StereoBuffer& dry);
    void renderChords(const Groove& groove, StereoBuffer& dry, StereoBuffer& send, bool muffled);
    std::vector<int> voicing(const Chord& chord);
    std::size_t frameAt(int bar, double step) const;

    const SongDescription& song_;
    const Composition& composition_;
    DrumKit drums_;
    BassSynth bass_;
    ChordSynth chords_;
    std::vector<int> lastVoicing_;
};

}  // namespace contentgen
