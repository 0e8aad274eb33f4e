/*
 * Composes a song from its description: first the sections, then a chord for every bar, then pairs
 * of call and answer phrases for each sung section, and last the lanes. A phrase stays in scale
 * degrees and sixteenth steps until it is placed, when it gets pitches, frames and a singer. Each
 * stage reads what the one before it stored in the composition, so their order is fixed. All
 * random choices draw from one generator, so an added, removed or reordered draw changes
 * everything composed after it.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "StereoBuffer.h"

namespace contentgen {

namespace {
constexpr int kStepsPerBar = 16;
// Time for the last sounds to die away after the final bar; a loop has none.
constexpr double kTailSeconds = 2.5;
// Track lengths are whole hundredths of a second so that the chart's end in milliseconds is an
// exact sample count.
constexpr std::size_t kLengthQuantum = kSampleRate / 100;

// Steps 16, 4, 6 and 7 give 3, 2, 1 and 0. Phrases start on bar lines, so a step counted from the
// phrase start ranks the same as one counted from the song start.
int strengthOf(int step) {
    if (step % 16 == 0) return 3;
    if (step % 4 == 0) return 2;
    if (step % 2 == 0) return 1;
    return 0;
}
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

Composer::Composer(const SongDescription& song)
    : song_(song), harmony_(song.key, song.mode), random_(song.seed * 7919 + 17) {
    // Fast songs get longer phrases in bars so that they last long enough: 2 bars at 120 bpm are 4
    // s, 4 bars at 160 bpm are 6 s.
    phraseBars_ = song.bpm >= 140 ? 4 : 2;
    const double sixteenth = 15.0 / song.bpm;
    // A sixteenth lasts 0.125 s at 120 bpm, which is slow enough, but about 0.107 s at 140 bpm,
    // which is not.
    allowSixteenths_ = sixteenth >= 0.11 && song.swing < 0.05 && !song.tutorial;
}

int Composer::restSteps() const {
    // The answer starts after a breath long enough that the opponent's next tile is shown: the
    // game hides an opponent tile that comes within half a second of the player's last one.
    const double sixteenth = 15.0 / song_.bpm;
    // At 120 bpm 0.62 s is 4.96 sixteenths, so 5 steps; at 80 bpm the minimum of one beat applies.
    return std::max(4, static_cast<int>(std::ceil(0.62 / sixteenth)));
}

void Composer::planSections(Composition& c) {
    if (song_.loop) {
        // A loop is a verse and a chorus and nothing else; its length is exactly its bars so
        // that the end meets the start.
        const int bars = 4 * phraseBars_;
        // Each section holds two pairs of call and answer. At 120 bpm the loop is 16 bars, 32 s.
        c.sections.push_back({SectionKind::Verse, "verse 1", 0, bars, true});
        c.sections.push_back({SectionKind::Chorus, "chorus 1", bars, bars, true});
        c.totalBars = 2 * bars;
        c.totalFrames = c.stepFrame(c.totalBars * kStepsPerBar);
        return;
    }
    const int introBars = song_.tutorial ? 2 : (phraseBars_ == 4 ? 4 : 2);
    // A block is one call and its answer, the smallest unit a sung section can have.
    const int blockBars = 2 * phraseBars_;
    const int outroBars = 2;
    const double barSeconds = 240.0 / song_.bpm;
    const int targetBars = static_cast<int>(std::lround(song_.seconds / barSeconds));
    // Rounded down with the tail set aside, which caps the track at about two minutes: at 120 bpm
    // a bar is 2 s and at most 58 bars fit.
    const int maxBars = static_cast<int>(std::floor((120.0 - kTailSeconds) / barSeconds));

    c.sections.push_back({SectionKind::Intro, "intro", 0, introBars, false});
    int bar = introBars;
    static const SectionKind kOrder[] = {SectionKind::Verse,  SectionKind::Chorus, SectionKind::Break,
                                         SectionKind::Verse,  SectionKind::Chorus, SectionKind::Chorus,
                                         SectionKind::Break,  SectionKind::Verse,  SectionKind::Chorus,
                                         SectionKind::Chorus, SectionKind::Verse,  SectionKind::Chorus};
    std::map<SectionKind, int> counts;
    for (SectionKind kind : kOrder) {
        // Sections are added whole until the target is reached, so a song may run past it. At 120
        // bpm and 60 s the target is 30 bars: intro 2, verse 8, chorus 8, break 2, verse 8 and
        // outro 2 meet it exactly.
        if (bar + outroBars >= targetBars) break;
        int bars = kind == SectionKind::Break ? phraseBars_ : 2 * blockBars;
        if (song_.tutorial && kind != SectionKind::Break) bars = blockBars;
        // A sung section that would pass the limit is cut to one block if that still fits; a break
        // is never shortened, and planning stops instead.
        if (bar + bars + outroBars > maxBars) {
            if (kind == SectionKind::Break || bar + blockBars + outroBars > maxBars) break;
            bars = blockBars;
        }
        const int number = ++counts[kind];
        std::string name = kind == SectionKind::Verse ? "verse" : kind == SectionKind::Chorus ? "chorus" : "break";
        name += " " + std::to_string(number);
        c.sections.push_back({kind, name, bar, bars, kind != SectionKind::Break});
        bar += bars;
    }
    // A song never ends on a break: the last sung section leads into the outro.
    if (c.sections.back().kind == SectionKind::Break) {
        // Moving the bar back makes the outro start where the dropped break did, leaving no empty
        // bars.
        bar -= c.sections.back().bars;
        c.sections.pop_back();
    }
    c.sections.push_back({SectionKind::Outro, "outro", bar, outroBars, false});
    c.totalBars = bar + outroBars;
    const double seconds = c.stepSeconds(c.totalBars * kStepsPerBar) + kTailSeconds;
    std::size_t frames = static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
    // Rounds up to the next multiple, so the tail is never shortened; a length that is already a
    // multiple stays.
    frames = (frames + kLengthQuantum - 1) / kLengthQuantum * kLengthQuantum;
    c.totalFrames = frames;
}

// Needs the sections and the bar total. The intro borrows the verse's chords and the break the
// chorus's.
void Composer::planChords(Composition& c) {
    const auto verse = harmony_.parseProgression(song_.verse);
    const auto chorus = harmony_.parseProgression(song_.chorus);
    c.barChords.resize(static_cast<std::size_t>(c.totalBars));
    for (const auto& s : c.sections) {
        const auto& progression = (s.kind == SectionKind::Chorus || s.kind == SectionKind::Break) ? chorus : verse;
        for (int b = 0; b < s.bars; ++b) {
            // The progression starts afresh with each section and repeats as needed: four chords
            // go twice through eight bars. It must hold at least one chord because of the modulo.
            Chord chord = progression[static_cast<std::size_t>(b) % progression.size()];
            // The outro stays on the home chord in every bar, whatever the progression says.
            if (s.kind == SectionKind::Outro) chord = harmony_.parseNumeral(harmony_.isMinor() ? "i" : "I");
            c.barChords[static_cast<std::size_t>(s.startBar + b)] = chord;
        }
    }
}

// The base note has the tonic's pitch class, and starting from 60 keeps the result positive for
// the small negative degrees melodies use.
int Composer::pitchClassOf(int degree) const { return harmony_.degreeToMidi(degree, 60 + harmony_.tonic()) % 12; }

bool Composer::isChordTone(const Chord& chord, int degree) const {
    return chord.containsPitchClass(pitchClassOf(degree));
}

bool Composer::clashes(const Chord& chord, int degree) const {
    // A chord may hold a tone outside the scale (the major V of a minor key): a melody note a
    // semitone from it grinds against it.
    const int pitchClass = pitchClassOf(degree);
    for (int interval : chord.intervals) {
        const int tone = (chord.root + interval) % 12;
        bool inScale = false;
        for (int d = 0; d < 7; ++d) inScale = inScale || pitchClassOf(d) == tone;
        // The double modulo keeps the distance from 0 to 11 when the difference is negative. In A
        // minor with a G sharp in the chord, G gives 1 and A gives 11, so both clash.
        const int distance = ((tone - pitchClass) % 12 + 12) % 12;
        if (!inScale && (distance == 1 || distance == 11)) return true;
    }
    return false;
}

// Searches three degrees either way. The random part stays within half a degree, so it settles
// ties but never lets a farther tone beat a nearer one. The extra 1.5 pushes the avoided degree
// behind tones one step farther away; callers pass 100 to avoid nothing. Without a chord tone in
// reach the target comes back unchanged.
int Composer::nearestChordTone(const Chord& chord, int target, int avoid) {
    int best = target;
    double bestScore = 1e9;
    for (int d = target - 3; d <= target + 3; ++d) {
        if (!isChordTone(chord, d)) continue;
        double score = std::abs(d - target) + random_.uniform() * 0.5;
        if (d == avoid) score += 1.5;
        if (score < bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

// Returns the steps where notes start, counted from the phrase start, and fills `held` with one
// flag for each of them. The last entry is the closing note, and the list is never empty.
std::vector<int> Composer::makeRhythm(bool chorus, bool allowHolds, int& cadenceEnd, std::vector<bool>& held) {
    const int total = phraseBars_ * kStepsPerBar;
    const double sixteenth = 15.0 / song_.bpm;
    // The phrase closes on a held note that starts on a beat and ends a breath before the
    // next phrase.
    cadenceEnd = total - restSteps();
    const int holdSteps = std::max(3, static_cast<int>(std::ceil(0.5 / sixteenth)));
    // Rounds down to a beat, which can only lengthen the note. At 120 bpm with 2 bars the cadence
    // ends at step 27, four steps are wanted, and 23 becomes 20, so the note lasts 7 steps.
    int holdStart = (cadenceEnd - holdSteps) / 4 * 4;
    // The closing note may start a beat earlier, but never in the first half of the phrase.
    if (!song_.tutorial && holdStart - 4 >= total / 2 && random_.chance(chorus ? 0.5 : 0.3)) holdStart -= 4;

    std::vector<bool> onset(static_cast<std::size_t>(total), false);
    const float energy = std::clamp(song_.energy + (chorus ? 0.05f : 0.0f), 0.0f, 1.0f);
    for (int p = 0; p < holdStart; ++p) {
        double probability;
        if (song_.tutorial) {
            probability = p % 4 == 0 ? 0.9 : 0.0;
        } else if (p % 8 == 0) {
            probability = 0.95;
        } else if (p % 4 == 0) {
            probability = 0.8;
        } else if (p % 2 == 0) {
            // With an energy of 0.6 an off-beat eighth is filled with a chance of 0.6 in a verse
            // and about 0.53 in a chorus, where energy counts as 0.65 but is scaled by 0.85.
            probability = (0.3 + 0.5 * energy) * (chorus ? 0.85 : 1.0);
        } else {
            probability = allowSixteenths_ ? 0.3 * energy : 0.0;
        }
        onset[static_cast<std::size_t>(p)] = random_.chance(probability);
    }
    // Guarantees a note on the first beat, whatever the draw was.
    onset[0] = true;
    // Held notes inside the phrase: a note on the second or fourth beat rings over the next beat.
    std::vector<bool> holdsHere(static_cast<std::size_t>(total), false);
    if (allowHolds && !song_.tutorial) {
        for (int p = 4; p + 4 < holdStart; p += 8) {
            if (onset[static_cast<std::size_t>(p)] && random_.chance(chorus ? 0.4 : 0.2)) {
                const int length = random_.chance(0.5) ? 4 : 6;
                // Clearing the starts that follow is what makes the note long, as a note lasts
                // until the next start. Stopping at holdStart protects the closing note.
                for (int q = p + 1; q < std::min(holdStart, p + length); ++q)
                    onset[static_cast<std::size_t>(q)] = false;
                holdsHere[static_cast<std::size_t>(p)] = true;
            }
        }
    }
    onset[static_cast<std::size_t>(holdStart)] = true;
    holdsHere[static_cast<std::size_t>(holdStart)] = allowHolds;
    std::vector<int> steps;
    held.clear();
    for (int p = 0; p <= holdStart; ++p) {
        if (onset[static_cast<std::size_t>(p)]) {
            steps.push_back(p);
            held.push_back(holdsHere[static_cast<std::size_t>(p)]);
        }
    }
    return steps;
}

// The melody follows an arch from a start degree up to a peak and down to an end. Notes on beats,
// and the last one, take the chord tone nearest the arch; the notes between walk towards it in
// small steps. The chords of the phrase's bars must be planned already.
Composer::Phrase Composer::makePhrase(const Composition& c, int firstBar, bool chorus, bool allowHolds) {
    int cadenceEnd = 0;
    std::vector<bool> held;
    const std::vector<int> steps = makeRhythm(chorus, allowHolds, cadenceEnd, held);
    Phrase phrase;
    const int n = static_cast<int>(steps.size());
    const Chord& firstChord = c.barChords[static_cast<std::size_t>(firstBar)];
    const int startDegree = nearestChordTone(firstChord, random_.range(0, 3), 100);
    const int peakDegree = startDegree + random_.range(2, 4);
    const int endDegree = startDegree + random_.range(-2, 1);
    const double peakAt = random_.uniform(0.4, 0.7);
    int previous = startDegree;
    int repeats = 0;
    for (int i = 0; i < n; ++i) {
        PhraseNote note;
        note.step = steps[static_cast<std::size_t>(i)];
        // The last note ends at the cadence rather than the end of the bars, which leaves the rest
        // before the other singer.
        note.length = (i + 1 < n ? steps[static_cast<std::size_t>(i) + 1] : cadenceEnd) - note.step;
        note.strength = strengthOf(note.step);
        note.held = held[static_cast<std::size_t>(i)];
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        // Progress is counted in notes, not time. With start 2, peak 5 and the peak at 0.5, a note
        // at t = 0.25 aims at 3.5, rounded to 4.
        const double target = t < peakAt ? startDegree + (peakDegree - startDegree) * (t / peakAt)
                                         : peakDegree + (endDegree - peakDegree) * ((t - peakAt) / (1.0 - peakAt));
        const Chord& chord = c.barChords[static_cast<std::size_t>(firstBar + note.step / kStepsPerBar)];
        int degree;
        if (i == 0) {
            degree = startDegree;
        } else if (note.strength >= 2 || i == n - 1) {
            // After one repetition the previous degree is avoided, so the tune does not stick on a
            // pitch.
            degree = nearestChordTone(chord, static_cast<int>(std::lround(target)), repeats >= 1 ? previous : 100);
        } else {
            const int direction = sign(static_cast<int>(std::lround(target)) - previous);
            const double roll = random_.uniform();
            if (roll < 0.12 && repeats < 1) {
                degree = previous;
            } else {
                // About two thirds of the draws move one degree and a fifth move two; a blocked
                // repetition also moves one.
                const int size = roll < 0.8 ? 1 : 2;
                degree = previous + (direction == 0 ? (random_.chance(0.5) ? 1 : -1) : direction) * size;
            }
        }
        degree = std::clamp(degree, -3, 8);
        // Limits a leap to four degrees: from 2 to 8 becomes 6. The clash test comes after both
        // limits, so they cannot bring a clash back.
        if (std::abs(degree - previous) > 4) degree = previous + 4 * sign(degree - previous);
        if (clashes(chord, degree)) degree = nearestChordTone(chord, degree, 100);
        // The first note normally equals the starting value of `previous`, so the count is already
        // 1 at the second note, which is thereby steered off the same pitch.
        repeats = degree == previous ? repeats + 1 : 0;
        previous = degree;
        note.degree = degree;
        phrase.push_back(note);
    }
    return phrase;
}

// Returns an altered copy that covers the same steps in the same order. The last note is passed
// through untouched, so the cadence keeps its timing. New degrees are not checked against the
// chords, so callers run fitToChords afterwards.
Composer::Phrase Composer::vary(const Phrase& phrase, float amount) {
    Phrase varied;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        PhraseNote note = phrase[i];
        const bool last = i + 1 == phrase.size();
        if (!last && i > 0 && random_.chance(amount)) note.degree += random_.chance(0.5) ? 1 : -1;
        // Now and then a long inner note is split in two, or a weak note dropped into the one before.
        if (!last && note.length >= 4 && note.strength >= 2 && random_.chance(amount * 0.4)) {
            PhraseNote second = note;
            // A held note of 6 steps at step 4 becomes a short one of 2 steps and a held one of 4
            // starting at step 6.
            second.step = note.step + 2;
            second.length = note.length - 2;
            second.strength = strengthOf(second.step);
            second.degree = note.degree + (random_.chance(0.5) ? 1 : -1);
            second.held = note.held && second.length >= 4;
            note.length = 2;
            note.held = false;
            varied.push_back(note);
            varied.push_back(second);
            continue;
        }
        if (!last && i > 0 && note.strength <= 1 && random_.chance(amount * 0.3) && !varied.empty()) {
            // The earlier note takes over the dropped note's steps, so no gap opens. Two notes of
            // 2 steps make one of 4, which counts as held.
            varied.back().length += note.length;
            varied.back().held = varied.back().held || varied.back().length >= 4;
            continue;
        }
        varied.push_back(note);
    }
    return varied;
}

// The upper limit is one above that of makePhrase, so a chorus raised by one degree keeps its top
// note.
void Composer::shiftDegrees(Phrase& phrase, int by) {
    for (auto& note : phrase) note.degree = std::clamp(note.degree + by, -3, 9);
}

// Corrects the notes in place from front to back: notes on beats and the last must be chord tones,
// while weak ones are moved only if they clash. With `cadence` the last note is led to the root
// instead.
void Composer::fitToChords(Phrase& phrase, const Composition& c, int firstBar, bool cadence) {
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        auto& note = phrase[i];
        const Chord& chord = c.barChords[static_cast<std::size_t>(firstBar + note.step / kStepsPerBar)];
        const bool last = i + 1 == phrase.size();
        if (last && cadence) {
            // The answer comes home: the root of its chord, the one nearest the note before.
            const int from = i > 0 ? phrase[i - 1].degree : note.degree;
            // 100 means that no root was found, because it lies outside the scale or the singable
            // range; the nearest chord tone then stands in. From degree 3 with the roots at 0 and
            // 7, degree 0 wins.
            int best = 100;
            for (int d = std::max(-3, from - 4); d <= std::min(9, from + 4); ++d) {
                if (pitchClassOf(d) == chord.root && std::abs(d - from) < std::abs(best - from)) best = d;
            }
            note.degree = best != 100 ? best : nearestChordTone(chord, note.degree, 100);
        } else if (((note.strength >= 2 || last) && !isChordTone(chord, note.degree)) || clashes(chord, note.degree)) {
            note.degree = nearestChordTone(chord, note.degree, 100);
        }
    }
}

void Composer::place(Composition& c, const Phrase& phrase, int firstBar, Side side, int phraseIndex, int sectionIndex) {
    const VoiceStyle& voice = side == Side::Player ? song_.playerVoice : song_.opponentVoice;
    // Each side sings around its own register: the tonic at or below its centre.
    // Melodies move around degrees 3 and 4, about six semitones above the tonic.
    const int around = voice.register_ - 6;
    int tonicMidi = around - ((around - harmony_.tonic()) % 12 + 12) % 12;
    // If the tonic below is more than six semitones away, the one above is nearer and is taken. A
    // register of 72 with tonic class 9 gives 66, then 57, then 69.
    if (around - tonicMidi > 6) tonicMidi += 12;
    const double sixteenth = 15.0 / song_.bpm;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const auto& pn = phrase[i];
        SungNote note;
        note.step = firstBar * kStepsPerBar + pn.step;
        note.lengthSteps = pn.length;
        note.startFrame = c.stepFrame(note.step);
        const std::size_t nextFrame = c.stepFrame(note.step + pn.length);
        // Measured between two step positions on the song's own grid, so it is the real time this
        // note has, not a nominal step length.
        const double ioi = static_cast<double>(nextFrame - note.startFrame) / kSampleRate;
        const bool last = i + 1 == phrase.size();
        // At 120 bpm a plain quarter note has 0.5 s and is sung for 0.3. A held note of 4 steps
        // gives up 0.12 s and keeps 0.38, one of 6 steps keeps 0.63.
        double sung;
        if (pn.held) {
            // A held note rings to a breath before the next one; the cadence already ends
            // before the rest.
            sung = last ? ioi : ioi - std::max(std::clamp(0.25 * ioi, 0.04, 0.07), std::min(sixteenth, 0.12));
        } else {
            // Other notes are sung short and clearly apart, never long enough to read as held.
            sung = std::min(ioi - std::clamp(0.25 * ioi, 0.04, 0.07), std::clamp(0.75 * ioi, 0.08, 0.3));
        }
        note.endFrame = note.startFrame + static_cast<std::size_t>(sung * kSampleRate);
        // The flag is dropped when too little is left to sing: of the two held notes just traced,
        // only the one of 0.63 s stays held. The limit equals ChartBuilder::kHoldSeconds and
        // should change together with it.
        note.held = pn.held && sung >= 0.45;
        note.degree = pn.degree;
        note.midi = harmony_.degreeToMidi(pn.degree, tonicMidi);
        note.side = side;
        note.strength = pn.strength;
        // The first note of a phrase counts as accented even off the downbeat. The hard chart
        // picks the notes it doubles from these.
        note.accent = pn.strength == 3 || i == 0;
        note.velocity = pn.strength >= 2 ? 1.0f : (pn.strength == 1 ? 0.88f : 0.8f);
        note.vowel = random_.range(0, 4);
        note.consonant = random_.range(0, 3);
        note.phrase = phraseIndex;
        note.section = sectionIndex;
        c.notes.push_back(note);
    }
}

// Reads each note against the one before it, so the notes must be in their final order with phrase
// numbers set.
void Composer::assignLanes(Composition& c) {
    // Lanes follow the melody like a singer's gestures: higher notes go up or right, lower ones
    // down or left, a repeated pitch keeps its lane.
    const SungNote* previous = nullptr;
    for (auto& note : c.notes) {
        if (previous == nullptr || previous->phrase != note.phrase) {
            // A new phrase starts from the degree alone; the second modulo keeps negative degrees
            // in range, so -3 and 5 both give lane 1.
            note.lane = ((note.degree % 4) + 4) % 4;
        } else {
            // A leap of three degrees or more goes to an outer lane, 3 up or 0 down. Smaller moves
            // alternate, a rising run going 2, 3, 2 and a falling one 1, 0, 1, so such a run never
            // repeats a lane.
            const int motion = note.degree - previous->degree;
            int lane;
            if (motion == 0)
                lane = previous->lane;
            else if (motion >= 3)
                lane = 3;
            else if (motion > 0)
                lane = previous->lane == 2 ? 3 : 2;
            else if (motion <= -3)
                lane = 0;
            else
                lane = previous->lane == 1 ? 0 : 1;
            note.lane = lane;
        }
        previous = &note;
    }
}

Composition Composer::compose() {
    Composition c;
    // Tempo and swing go in first, because the planning below already converts steps to frames
    // through the composition.
    c.bpm = song_.bpm;
    c.swing = song_.swing;
    planSections(c);
    planChords(c);

    // One theme for each kind of section, so that verses resemble verses. Later blocks vary this
    // stored theme and not the last variation, which keeps changes from piling up.
    std::map<SectionKind, Phrase> themes;
    int phraseIndex = 0;
    const Side first = song_.tutorial ? Side::Player : Side::Opponent;
    const Side second = first == Side::Player ? Side::Opponent : Side::Player;
    for (std::size_t s = 0; s < c.sections.size(); ++s) {
        const Section& section = c.sections[s];
        if (!section.sung) continue;
        const bool chorus = section.kind == SectionKind::Chorus;
        // Sung sections are planned as whole blocks, so this division leaves no remainder.
        const int blocks = section.bars / (2 * phraseBars_);
        for (int block = 0; block < blocks; ++block) {
            const int callBar = section.startBar + block * 2 * phraseBars_;
            const int answerBar = callBar + phraseBars_;
            Phrase call;
            // The tutorial's first phrase has only short notes: hold notes come once the player
            // has learnt to tap.
            const bool allowHolds = !(song_.tutorial && phraseIndex == 0);
            auto theme = themes.find(section.kind);
            if (theme == themes.end() || song_.tutorial) {
                call = makePhrase(c, callBar, chorus, allowHolds);
                if (chorus && !song_.tutorial) shiftDegrees(call, 1);
                // Stored before it is fitted to the chords, so later sections start from the free
                // melody and not from one bent to these bars.
                themes[section.kind] = call;
            } else {
                call = vary(theme->second, block == 0 ? 0.25f : 0.35f);
            }
            if (!allowHolds) call.back().length = std::min(call.back().length, 2);
            // The call only has to end on a chord tone, while the answer below ends on the root,
            // which makes it sound like a reply.
            fitToChords(call, c, callBar, false);
            // Call and answer get separate phrase numbers; the charts and the lanes both take a
            // change of number as the start of a phrase.
            place(c, call, callBar, first, phraseIndex++, static_cast<int>(s));
            // Varies the call after fitting, so the answer echoes what was just heard, and is then
            // fitted to the chords of its own bars.
            Phrase answer = vary(call, song_.tutorial ? 0.1f : 0.35f);
            fitToChords(answer, c, answerBar, true);
            place(c, answer, answerBar, second, phraseIndex++, static_cast<int>(s));
        }
    }
    assignLanes(c);
    return c;
}

}  // namespace contentgen
