/*
 * Renders the backing track of a song from its style and its composition. The constructor rejects
 * unknown styles; render then looks up the style's one-bar pattern and has the drum, bass and
 * chord passes walk the same sections bar by bar, each into its own buffer, while drums and chords
 * also feed a shared reverb send. The buffers are then mixed, given reverb and filtered. A muffled
 * render leaves out hats, fills, crashes and arpeggios and cuts the highs. The passes place notes
 * through frameAt, which keeps them on one time grid.
 */
#include "Arranger.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "Biquad.h"
#include "Reverb.h"

namespace contentgen {

// One bar of a style, sixteen steps a string: 'x' a hit, 'o' a soft hit, '.' nothing; in the
// bass and chord lines '-' holds the note before and 'O' plays the root an octave up.
struct Arranger::Groove {
    // The loops index the pattern strings from 0 to 15 without checking their length, so a pattern
    // needs all sixteen characters.
    const char* name;
    const char* kick;
    const char* snare;
    DrumSound snareSound;
    const char* hat;
    DrumSound hatSound;
    const char* openHat;
    const char* bass;
    const char* chordRhythm;
};

namespace {
constexpr int kStepsPerBar = 16;

bool isHit(char c) { return c == 'x' || c == 'o' || c == 'O'; }
// A soft hit has 0.45 of the gain; 'O' counts as a full hit.
float hitGain(char c) { return c == 'o' ? 0.45f : 1.0f; }
// Length in steps of the note that starts at `step` of a bass or chord line.
int heldSteps(const char* line, int step) {
    // Counts the dashes after the hit and stops at the bar's end, so a note does not run into the
    // next bar: in "x-----x-x---x---" step 0 lasts 6 steps.
    int n = 1;
    while (step + n < kStepsPerBar && line[step + n] == '-') ++n;
    return n;
}
}  // namespace

namespace {
// Rows are filled by position. The last three strings are open hat, bass and chord rhythm, all of
// one type, so swapping them would still compile.
const Arranger::Groove kGrooves[] = {
    {"pop", "x.......x.x.....", "....x.......x...", DrumSound::Snare, "x.x.x.x.x.x.x.x.", DrumSound::HatClosed,
     "..............x.", "x-----x-x---x---", "x-----x---x-----"},
    {"dance", "x...x...x...x...", "....x.......x...", DrumSound::Clap, "xoxoxoxoxoxoxoxo", DrumSound::HatClosed,
     "..x...x...x...x.", "..x-..x-..x-..x-", "..x...x...x...x."},
    {"rock", "x.....x.x.....x.", "....x.......x...", DrumSound::Snare, "x.x.x.x.x.x.x.x.", DrumSound::HatClosed,
     "......x.......x.", "x-x-x-x-x-x-x-x-", "x-------x-------"},
    {"halftime", "x......x..x.....", "........x.......", DrumSound::Snare, "x.x.x.x.x.x.x.x.", DrumSound::HatClosed,
     "..............x.", "x------x--x-----", "x---------------"},
    {"funk", "x..x..x...x..x..", "....x..o.o..x..o", DrumSound::Snare, "xoxoxoxoxoxoxoxo", DrumSound::HatClosed,
     "......x.......x.", "x..x-.x.-.x.O.x.", "..x...x.x.x...x."},
    {"chill", "x.......x.......", "....x.......x...", DrumSound::Rim, "..x...x...x...x.", DrumSound::Shaker,
     "................", "x-------x-------", "x---------------"},
    {"chip", "x...x...x...x...", "....x.......x...", DrumSound::Snare, "x.x.x.x.x.x.x.x.", DrumSound::HatClosed,
     "..x...x...x...x.", "x-O-x-O-x-O-x-O-", "x---x---x---x---"},
};

// The pointer leads into the static table, so it stays valid after the call.
const Arranger::Groove* findGroove(const std::string& name) {
    for (const auto& g : kGrooves) {
        if (name == g.name) return &g;
    }
    return nullptr;
}
}  // namespace

// Drums and chords get different numbers from the one song seed, so they do not share a seed, yet
// the same song gives the same ones again: seed 2 gives 63 and 79.
Arranger::Arranger(const SongDescription& song, const Composition& composition)
    : song_(song),
      composition_(composition),
      drums_(song.seed * 31 + 1),
      bass_(song.style == "rock" || song.style == "chip" ? 0.8f : 0.5f),
      chords_(song.chords, song.seed * 37 + 5) {
    // render dereferences the lookup without a check and relies on this one.
    if (findGroove(song.style) == nullptr) throw std::runtime_error("unknown style \"" + song.style + "\"");
}

// A step of 16 or more runs into the following bars, and the callers use that for note ends: bar
// 3, step 16 is the same place as bar 4, step 0.
std::size_t Arranger::frameAt(int bar, double step) const { return composition_.stepFrame(bar * kStepsPerBar + step); }

std::vector<int> Arranger::voicing(const Chord& chord) {
    // The inversion nearest the last chord, so the chords move by small steps.
    std::vector<int> best;
    double bestScore = 1e9;
    // Each inversion is tried from two base notes an octave apart, so a chord of three intervals
    // has six candidates.
    for (int inversion = 0; inversion < static_cast<int>(chord.intervals.size()); ++inversion) {
        for (int base = 52; base <= 64; base += 12) {
            std::vector<int> notes;
            for (std::size_t k = 0; k < chord.intervals.size(); ++k) {
                const std::size_t idx = (k + static_cast<std::size_t>(inversion)) % chord.intervals.size();
                int midi = base + (chord.root + chord.intervals[idx]) % 12;
                while (!notes.empty() && midi <= notes.back()) midi += 12;
                notes.push_back(midi);
            }
            const double mean = std::accumulate(notes.begin(), notes.end(), 0.0) / notes.size();
            // The lowest score wins. Half the distance of the mean from 63 keeps the chords from
            // drifting away over many bars, and the distance from the last mean keeps the steps
            // small: a mean of 62 after one of 60 scores 0.5 + 2 = 2.5.
            double score = std::abs(mean - 63.0) * 0.5;
            if (!lastVoicing_.empty()) {
                const double lastMean =
                    std::accumulate(lastVoicing_.begin(), lastVoicing_.end(), 0.0) / lastVoicing_.size();
                score += std::abs(mean - lastMean);
            }
            // A top note above 76 costs more than usual steps between chords, so such a voicing is
            // chosen only when the others score still worse.
            if (notes.back() > 76) score += 10;
            if (score < bestScore) {
                bestScore = score;
                best = notes;
            }
        }
    }
    // This carries over to the next call, so bars have to be voiced in playing order. render does
    // not clear it.
    lastVoicing_ = best;
    return best;
}

void Arranger::renderDrums(const Groove& g, StereoBuffer& dry, StereoBuffer& send, bool muffled) {
    // Seconds per sixteenth, a quarter of 60 / bpm: 0.125 at 120 bpm.
    const double sixteenth = 15.0 / song_.bpm;
    for (const auto& section : composition_.sections) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.startBar + b;
            const bool lastBar = b == section.bars - 1;
            const bool intro = section.kind == SectionKind::Intro;
            const bool chorus = section.kind == SectionKind::Chorus;
            const bool pause = section.kind == SectionKind::Break;
            // The outro is one closing hit; its remaining bars get no new drums.
            if (section.kind == SectionKind::Outro) {
                if (b == 0) {
                    drums_.hit(dry, DrumSound::Kick, frameAt(bar, 0), 0.9f, 0.0f);
                    if (!muffled) drums_.hit(dry, DrumSound::Crash, frameAt(bar, 0), 0.3f, 0.3f);
                }
                continue;
            }
            // Sections shorter than four bars get no fill, as it would take up too much of them.
            const bool fill = lastBar && !intro && section.bars >= 4 && !muffled;
            const bool rollIntoNext = lastBar && (pause || intro);
            for (int s = 0; s < kStepsPerBar; ++s) {
                const std::size_t f = frameAt(bar, s);
                const bool inFill = fill && s >= 12;
                // The kick joins halfway through the intro. The division rounds down, so in a
                // 5-bar intro it enters at the third bar; renderBass uses the same test, so both
                // enter together.
                const bool kickOn = !pause && !(intro && b < section.bars / 2);
                // During a fill the pattern's kick may still sound on step 12, but not after it.
                if (kickOn && isHit(g.kick[s]) && !(inFill && s > 12))
                    drums_.hit(dry, DrumSound::Kick, f, 0.9f * hitGain(g.kick[s]), 0.0f);
                // The fill brings its own snare hits, so the pattern's snare stops for those four
                // steps.
                if (!pause && !intro && !inFill && isHit(g.snare[s])) {
                    const float gain = (g.snareSound == DrumSound::Rim ? 0.45f : 0.55f) * hitGain(g.snare[s]);
                    drums_.hit(dry, g.snareSound, f, gain, 0.05f);
                    drums_.hit(send, g.snareSound, f, gain * 0.35f, 0.05f);
                }
                // In a break the hat is thinned to the hits that fall on a beat, steps 0, 4, 8 and
                // 12.
                if (!muffled && isHit(g.hat[s]) && !(pause && s % 4 != 0)) {
                    drums_.hit(dry, g.hatSound, f,
                               (g.hatSound == DrumSound::Shaker ? 0.22f : 0.17f) * hitGain(g.hat[s]), 0.35f);
                }
                if (!muffled && chorus && isHit(g.openHat[s])) drums_.hit(dry, DrumSound::HatOpen, f, 0.12f, -0.3f);
            }
            if (fill) {
                // A fill into the next section: sixteenths at slower tempos, eighths at faster.
                const int stride = sixteenth >= 0.1 ? 1 : 2;
                // The gain rises towards the next section: 0.35, 0.43, 0.51, 0.59 in sixteenths,
                // or 0.35 and 0.51 in eighths. Step 12 is the tom, the rest are snares.
                for (int s = 12; s < kStepsPerBar; s += stride) {
                    const float rise = 0.35f + 0.08f * static_cast<float>(s - 12);
                    drums_.hit(dry, s % 4 == 0 ? DrumSound::Tom : DrumSound::Snare, frameAt(bar, s), rise,
                               s % 2 ? -0.2f : 0.2f);
                }
            }
            if (rollIntoNext && !muffled) {
                // Four snares in eighths over the second half of the bar, growing from 0.15 to
                // 0.45.
                for (int s = 8; s < kStepsPerBar; s += 2) {
                    drums_.hit(dry, DrumSound::Snare, frameAt(bar, s), 0.15f + 0.05f * static_cast<float>(s - 8), 0.0f);
                }
            }
            // The crash marks a new verse or chorus, but not the very start of the song.
            if (!muffled && b == 0 && (chorus || section.kind == SectionKind::Verse) && section.startBar > 0) {
                drums_.hit(dry, DrumSound::Crash, frameAt(bar, 0), chorus ? 0.28f : 0.18f, -0.3f);
                drums_.hit(send, DrumSound::Crash, frameAt(bar, 0), 0.08f, -0.3f);
            }
        }
    }
}

void Arranger::renderBass(const Groove& g, StereoBuffer& dry) {
    for (const auto& section : composition_.sections) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.startBar + b;
            const Chord& chord = composition_.barChords[static_cast<std::size_t>(bar)];
            int root = 36 + chord.root;
            // Roots from 0 to 11 are folded into the notes 34 to 45: root 9 stays at 45, root 10
            // becomes 34.
            if (root > 45) root -= 12;
            if (section.kind == SectionKind::Intro && b < section.bars / 2) continue;
            if (section.kind == SectionKind::Outro) {
                // The last note rings for 24 steps, half a bar past the first outro bar.
                if (b == 0) bass_.note(dry, frameAt(bar, 0), frameAt(bar + 1, 8) - frameAt(bar, 0), root, 1.0f);
                continue;
            }
            if (section.kind == SectionKind::Break) {
                // One note for the bar, ending two steps early so that a gap comes before the next
                // bar.
                bass_.note(dry, frameAt(bar, 0), frameAt(bar, 14) - frameAt(bar, 0), root, 0.8f);
                continue;
            }
            for (int s = 0; s < kStepsPerBar; ++s) {
                if (!isHit(g.bass[s])) continue;
                const int steps = heldSteps(g.bass, s);
                const std::size_t start = frameAt(bar, s);
                const std::size_t end = frameAt(bar, s + steps);
                // Takes 12.5 ms off the end so that repeated notes stay apart. The min keeps the
                // unsigned subtraction from wrapping when a note is shorter than that.
                const std::size_t length = end - start - std::min<std::size_t>(end - start, kSampleRate / 80);
                bass_.note(dry, start, length, g.bass[s] == 'O' ? root + 12 : root, s % 4 == 0 ? 1.0f : 0.85f);
            }
        }
    }
}

void Arranger::renderChords(const Groove& g, StereoBuffer& dry, StereoBuffer& send, bool muffled) {
    // Pads and organs ignore the style's chord rhythm and hold one chord per bar.
    const bool sustained = chords_.kind() == "pad" || chords_.kind() == "organ";
    const double sixteenth = 15.0 / song_.bpm;
    for (const auto& section : composition_.sections) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.startBar + b;
            // Called before the outro is handled, so the silent outro bars also update the last
            // voicing.
            const std::vector<int> notes = voicing(composition_.barChords[static_cast<std::size_t>(bar)]);
            const bool chorus = section.kind == SectionKind::Chorus;
            if (section.kind == SectionKind::Outro) {
                if (b == 0) {
                    const std::size_t length = frameAt(bar + 1, 12) - frameAt(bar, 0);
                    chords_.chord(dry, frameAt(bar, 0), length, notes, 0.9f);
                    chords_.chord(send, frameAt(bar, 0), length, notes, 0.5f);
                }
                continue;
            }
            const char* rhythm = (sustained || section.kind == SectionKind::Break) ? "x---------------" : g.chordRhythm;
            // Comes after the general choice because it overrides it: a guitar plays eighths in
            // the chorus whatever the style.
            if (chords_.kind() == "guitar" && chorus) rhythm = "x-x-x-x-x-x-x-x-";
            for (int s = 0; s < kStepsPerBar; ++s) {
                if (!isHit(rhythm[s])) continue;
                const int steps = heldSteps(rhythm, s);
                const std::size_t start = frameAt(bar, s);
                const std::size_t length = frameAt(bar, s + steps) - start;
                const float velocity = s == 0 ? 0.9f : 0.75f;
                chords_.chord(dry, start, length, notes, velocity);
                chords_.chord(send, start, length, notes, velocity * 0.4f);
            }
            // Choruses get an arpeggio over the chord, an octave up, eighths or sixteenths.
            if (chorus && !muffled) {
                // Sixteenths up to 150 bpm, where a step lasts 0.1 s, and eighths above, the same
                // limit as for the drum fills.
                const int stride = sixteenth >= 0.1 ? 1 : 2;
                int k = 0;
                for (int s = 0; s < kStepsPerBar; s += stride, ++k) {
                    // Walks up the chord and changes octave after each pass. With notes 55, 60, 64
                    // it plays 67, 72, 76, then 79, 84, 88, then starts again. The chord must hold
                    // at least one note, or the modulo would divide by zero.
                    const int midi = notes[static_cast<std::size_t>(k) % notes.size()] + 12 +
                                     (k / static_cast<int>(notes.size()) % 2) * 12;
                    const std::size_t start = frameAt(bar, s);
                    const std::size_t length = frameAt(bar, s + stride) - start;
                    chords_.arpNote(dry, start, length, midi, s % 4 == 0 ? 0.9f : 0.65f, (k % 2) ? 0.45f : -0.45f);
                    chords_.arpNote(send, start, length, midi, 0.3f, 0.0f);
                }
            }
        }
    }
}

StereoBuffer Arranger::render(bool muffled) {
    const Groove& groove = *findGroove(song_.style);
    const std::size_t frames = composition_.totalFrames;
    // The bass gets no send, which keeps the reverb free of low notes.
    StereoBuffer drums(frames), bass(frames), chords(frames), send(frames);
    renderDrums(groove, drums, send, muffled);
    renderBass(groove, bass);
    renderChords(groove, chords, send, muffled);

    StereoBuffer mix(frames);
    // The drum bus is driven a little into a soft clipper so the kick's peaks do not set the
    // whole track's level.
    for (std::size_t i = 0; i < frames; ++i) {
        // The curve leaves quiet hits nearly alone and presses loud ones: 0.3 becomes 0.30, while
        // 0.9 becomes 0.66. The output stays within 0.8. Bass and chords are added later and so
        // are not clipped with the drums.
        mix.left[i] = std::tanh(drums.left[i] * 1.3f) * 0.8f;
        mix.right[i] = std::tanh(drums.right[i] * 1.3f) * 0.8f;
    }
    mix.mixIn(bass, 0.85f);
    mix.mixIn(chords, 0.7f);
    Reverb reverb(0.75f, 0.35f);
    // The reverb goes in before the filters below, so they treat its tail like the rest of the
    // mix.
    reverb.process(send, mix, 0.9f);
    // Kicks and snares start their sine at phase 0 and leave a little DC behind; take it out.
    Biquad dcLeft, dcRight;
    // One filter per channel, since a filter carries its past samples along; sharing one would mix
    // left into right.
    dcLeft.highpass(22.0f, 0.7f);
    dcRight.highpass(22.0f, 0.7f);
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] = dcLeft.process(mix.left[i]);
        mix.right[i] = dcRight.process(mix.right[i]);
    }
    if (muffled) {
        // Two lowpasses in series per channel cut more steeply than one, about 24 dB per octave
        // above 650 Hz. Each stage needs its own filter state, hence four objects.
        Biquad l1, l2, r1, r2;
        l1.lowpass(650.0f, 0.7f);
        l2.lowpass(650.0f, 0.7f);
        r1.lowpass(650.0f, 0.7f);
        r2.lowpass(650.0f, 0.7f);
        for (std::size_t i = 0; i < frames; ++i) {
            mix.left[i] = l2.process(l1.process(mix.left[i]));
            mix.right[i] = r2.process(r1.process(mix.right[i]));
        }
    }
    return mix;
}

}  // namespace contentgen
