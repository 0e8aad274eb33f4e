/*
 * Renders a scenery's opening and ending and writes each as a mono WAV. Each piece makes its own
 * Band, which holds the instruments and two buses: chords go to `send`, while bass, lead and drums
 * go to `dry`. Once the notes are in, mix joins the buses, adds the room, fades and normalises, so
 * it must come last.
 */
#include "SceneryMusic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BassSynth.h"
#include "ChordSynth.h"
#include "Composition.h"
#include "DrumKit.h"
#include "Harmony.h"
#include "LeadSynth.h"
#include "Reverb.h"
#include "WavWriter.h"

namespace contentgen {

namespace {

constexpr float kPeak = 0.89f;  // -1 dBFS, as the songs

// A chord's tones spread upwards from `floor`, so neighbouring chords move by small steps.
std::vector<int> voicing(const Chord& chord, int floor) {
    std::vector<int> midis;
    for (int interval : chord.intervals) {
        // With root 0, intervals 0, 4, 7 and a floor of 55, the tones 48, 52, 55 become 60, 64,
        // 55. Raising them one by one breaks their order, hence the sort.
        int midi = 48 + chord.root + interval;
        while (midi < floor) midi += 12;
        midis.push_back(midi);
    }
    std::sort(midis.begin(), midis.end());
    return midis;
}

struct Band {
    // Members are initialised in the order they are declared, so `seed` must stay ahead of the
    // instruments and `dry` ahead of `send`. "key", "bpm" and "seed" are required: at() throws
    // without them.
    Band(const nlohmann::json& d, double seconds)
        : harmony(d.at("key").get<std::string>(), d.value("mode", "major")),
          bpm(d.at("bpm").get<int>()),
          seed(d.at("seed").get<std::uint64_t>()),
          chords(d.value("chords", "epiano"), seed * 7 + 1),
          lead(d.value("lead", "flute"), seed * 11 + 2),
          bass(0.5f),
          drums(seed * 13 + 3),
          dry(static_cast<std::size_t>(seconds * kSampleRate)),
          send(dry.frames()) {}

    std::size_t beatFrame(double beat) const { return static_cast<std::size_t>(beat * 60.0 / bpm * kSampleRate); }

    void chordAt(const Chord& chord, double beat, double beats, float velocity) {
        // The length is the difference of two rounded positions, so a chord ends on the very frame
        // where the next begins.
        const std::size_t from = beatFrame(beat), length = beatFrame(beat + beats) - from;
        chords.chord(send, from, length, voicing(chord, 55), velocity);
        bass.note(dry, from, length, 36 + chord.root, velocity);
    }
    void leadAt(int midi, double beat, double beats, float velocity) {
        SungNote note;
        note.midi = midi;
        note.startFrame = beatFrame(beat);
        // Sounds for nine tenths of its length, which leaves a short gap before the next note.
        note.endFrame = beatFrame(beat + beats * 0.9);
        note.velocity = velocity;
        lead.play(dry, note, 5.0f, 0.1f);
    }
    // Dry and wet together, faded out over the last `fade` seconds, one channel.
    StereoBuffer mix(double fade) {
        Reverb room(0.7f, 0.4f);
        // The dry chords are added first, then their reverb. Only `send` feeds the room, so the
        // other instruments stay dry.
        dry.mixIn(send, 1.0f);
        room.process(send, dry, 0.6f);
        const std::size_t fadeFrames = static_cast<std::size_t>(fade * kSampleRate);
        for (std::size_t i = 0; i < dry.frames(); ++i) {
            // Counts the frames left, so the gain falls in a straight line to 1/fadeFrames on the
            // last frame.
            const std::size_t left = dry.frames() - i;
            if (left < fadeFrames) {
                const float g = static_cast<float>(left) / static_cast<float>(fadeFrames);
                dry.left[i] *= g;
                dry.right[i] *= g;
            }
        }
        const float peak = dry.peak();
        // Measured after the fade, so the peak is that of the finished piece; a silent one is left
        // alone rather than divided by zero.
        if (peak > 0.0f) dry.scale(kPeak / peak);
        // Moves the buffer out, so a Band can be mixed once only.
        return std::move(dry);
    }

    Harmony harmony;
    int bpm;
    std::uint64_t seed;
    ChordSynth chords;
    LeadSynth lead;
    BassSynth bass;
    DrumKit drums;
    StereoBuffer dry, send;
};

// The chord's tone nearest above `from`.
int toneAbove(const Chord& chord, int from) {
    // Both comparisons are strict, so the result is from one semitone to an octave above `from`.
    // For root 0 and intervals 0, 4, 7, 66 leads to 67, then 72, then 76.
    int best = from + 12;
    for (int interval : chord.intervals)
        for (int octave = 0; octave < 9; ++octave) {
            const int midi = octave * 12 + chord.root + interval;
            if (midi > from && midi < best) best = midi;
        }
    return best;
}

void writeMono(const std::filesystem::path& file, const StereoBuffer& track) {
    std::vector<float> samples(track.frames());
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * (track.left[i] + track.right[i]);
    WavWriter::write(file, samples);
}

}  // namespace

void SceneryMusic::build(const std::string& scenery, const std::filesystem::path& out) const {
    writeMono(out / "Audio" / (scenery + "-opening.wav"), opening());
    writeMono(out / "Audio" / (scenery + "-ending.wav"), ending());
}

namespace {
// Beats a chord lasts: two at a quick tempo, one at a slow one, so every piece stays a few
// seconds long whatever the scenery's tempo.
double chordBeats(int bpm) { return bpm < 120 ? 1.0 : 2.0; }
}  // namespace

// Four chords; the lead climbs through the first three and lands on the tonic, held.
StereoBuffer SceneryMusic::opening() const {
    const double tail = 0.8, span = chordBeats(d_.at("bpm").get<int>());
    // At 120 bpm a chord lasts two beats, so the piece is 8 beats or 4 s plus the 0.8 s tail.
    Band band(d_, 4 * span * 60.0 / d_.at("bpm").get<int>() + tail);
    const std::vector<Chord> progression = band.harmony.parseProgression(d_.at("progression").get<std::vector<std::string>>());
    int melody = 66;
    for (std::size_t k = 0; k < 4; ++k) {
        // A shorter progression repeats, but it needs at least one chord for the modulo.
        const Chord& chord = progression[k % progression.size()];
        const double beat = span * static_cast<double>(k);
        band.chordAt(chord, beat, k == 3 ? span + 0.6 : span, 0.7f);
        if (k < 3) {
            // Drops an octave before a chord when the climb has passed 76, which keeps the lead
            // from rising out of range.
            if (melody > 76) melody -= 12;
            for (int n = 0; n < 3; ++n) {
                melody = toneAbove(chord, melody);
                // The notes take a quarter, a quarter and a half of the chord, and the first is
                // the loudest.
                band.leadAt(melody, beat + n * span / 4, n == 2 ? span / 2 : span / 4, n == 0 ? 0.9f : 0.75f);
            }
        }
    }
    const int tonic = band.harmony.degreeToMidi(7, 60 + band.harmony.tonic());
    band.leadAt(tonic, 3 * span, span + 0.4, 0.9f);
    if (d_.value("drums", true)) {
        // Kick on even beats and snare on odd ones, with a closed hat halfway between.
        for (int beat = 0; beat < int(4 * span); ++beat) {
            band.drums.hit(band.dry, beat % 2 ? DrumSound::Snare : DrumSound::Kick, band.beatFrame(beat), 0.55f, 0.0f);
            band.drums.hit(band.dry, DrumSound::HatClosed, band.beatFrame(beat + 0.5), 0.25f, 0.3f);
        }
        band.drums.hit(band.dry, DrumSound::Crash, band.beatFrame(3 * span), 0.35f, -0.2f);
    }
    return band.mix(0.6);
}

// Subdominant, dominant, then the tonic held while the room rings out.
StereoBuffer SceneryMusic::ending() const {
    const double tail = 1.2, span = chordBeats(d_.at("bpm").get<int>());
    Band band(d_, 4 * span * 60.0 / d_.at("bpm").get<int>() + tail);
    // The minor cadence keeps a major V, whose third leads up to the tonic.
    const std::vector<Chord> cadence = band.harmony.isMinor() ? band.harmony.parseProgression({"iv", "V", "i"})
                                                            : band.harmony.parseProgression({"IV", "V", "I"});
    const int top = 60 + band.harmony.tonic() + 12;
    band.chordAt(cadence[0], 0, span, 0.65f);
    // toneAbove looks strictly above its start, so top - 1 allows top itself. With a tonic of 0
    // top is 72, and a major key's lead goes 72, 71, 72.
    band.leadAt(toneAbove(cadence[0], top - 1), 0, span, 0.8f);
    band.chordAt(cadence[1], span, span, 0.7f);
    band.leadAt(toneAbove(cadence[1], top - 3), span, span, 0.8f);
    // The tail is in seconds and is turned into beats here. At 120 bpm the chord lasts 4 + 2.4 -
    // 0.4 = 6 beats and stops 0.2 s before the buffer ends.
    band.chordAt(cadence[2], 2 * span, 2 * span + tail * band.bpm / 60.0 - 0.4, 0.75f);
    band.leadAt(top, 2 * span, 2 * span, 0.9f);
    band.drums.hit(band.dry, DrumSound::Kick, band.beatFrame(2 * span), 0.6f, 0.0f);
    band.drums.hit(band.dry, DrumSound::Crash, band.beatFrame(2 * span), 0.4f, 0.2f);
    return band.mix(1.0);
}

}  // namespace contentgen
