/*
 * Renders chords and arpeggio notes sample by sample and mixes them into a stereo buffer. A guitar
 * chord is made in one piece, since its notes share one distortion; for the other instruments the
 * chord is split into voices spread over the stereo field, each rendered alone. Every sound runs
 * past its given length by a short release that fades linearly to zero, so the end does not click.
 * The random generator sets only start phases of the electric piano and the pad, so for those the
 * order of calls affects the result.
 */
#include "ChordSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Biquad.h"
#include "Oscillator.h"

namespace contentgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// Rejecting unknown names here is what lets the last branch of voice() stand for the organ without
// a test.
ChordSynth::ChordSynth(const std::string& kind, std::uint64_t seed) : kind_(kind), random_(seed) {
    if (kind != "epiano" && kind != "pad" && kind != "pluck" && kind != "organ" && kind != "guitar") {
        throw std::runtime_error("unknown chord instrument \"" + kind + "\"");
    }
}

// The guitar needs at least one note, because it reads the first; an empty list adds no sound with
// the other instruments.
void ChordSynth::chord(StereoBuffer& out, std::size_t frame, std::size_t length, const std::vector<int>& midis,
                       float velocity) {
    if (kind_ == "guitar") {
        // A power chord on the root: root, fifth and octave through one overdrive.
        const int root = midis.front() - 12;
        const std::size_t release = kSampleRate / 12;
        Oscillator o[6];
        const double notes[3] = {static_cast<double>(root), root + 7.0, root + 12.0};
        // Each of the three notes gets two oscillators, k / 2 choosing the note, tuned 0.08
        // semitone below and above it so that they beat. A first note of 60 gives 48, 55 and 60.
        for (int k = 0; k < 6; ++k) o[k].setFrequency(midiToHz(notes[k / 2] + (k % 2 ? 0.08 : -0.08)), kSampleRate);
        Biquad tone, tone2;
        // The same distorted signal goes through a darker filter on the left and a brighter one on
        // the right, which gives it width. Each filter carries its own state, so one cannot serve
        // both sides.
        tone.lowpass(2600.0f, 0.8f);
        tone2.lowpass(3200.0f, 0.7f);
        for (std::size_t i = 0; i < length + release; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            float s = 0.0f;
            for (auto& osc : o) s += osc.saw();
            // The six saws are summed before the distortion so that they colour each other. tanh
            // keeps the sum within 1, which leaves the loudness to the envelope and velocity.
            s = std::tanh(s * 1.6f);
            float env = std::min(1.0f, t / 0.004f) * (0.75f + 0.25f * std::exp(-t / 0.2f));
            // The subtraction is unsigned and holds only from the end of the note on, hence the
            // test.
            if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
            const float l = tone.process(s) * env * velocity * 0.22f;
            const float r = tone2.process(s) * env * velocity * 0.22f;
            out.add(frame + i, l, r);
        }
        return;
    }
    float pan = -0.35f;
    // Three notes sit at -0.35, 0 and 0.35. A single note takes no spread, which avoids a division
    // by zero.
    const float spread = midis.size() > 1 ? 0.7f / static_cast<float>(midis.size() - 1) : 0.0f;
    for (int midi : midis) {
        // Dividing by the square root keeps big chords from growing much louder: each of four
        // notes gets half the velocity.
        voice(out, frame, length, midi, velocity / std::sqrt(static_cast<float>(midis.size())), pan);
        pan += spread;
    }
}

void ChordSynth::voice(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity, float pan) {
    const PanGains pg(pan);
    const double hz = midiToHz(midi);
    if (kind_ == "epiano") {
        const std::size_t total = length + kSampleRate / 8;
        // Shifts only the modulator, so repeated notes differ slightly in colour.
        const double phase0 = random_.uniform();
        for (std::size_t i = 0; i < total; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The modulation depth falls from 1.85 towards 0.25, so the note starts bright and
            // mellows; after 0.22 s it is about 0.84.
            const double index = 1.6 * std::exp(-t / 0.22) + 0.25;
            const double modulator = std::sin(kTwoPi * hz * t + phase0);
            const double bell = std::sin(kTwoPi * hz * 7.0 * t) * 0.06 * std::exp(-t / 0.05);
            double env = std::exp(-t / 1.3) * std::min(1.0, t / 0.002);
            if (i >= length) env *= 1.0 - static_cast<double>(i - length) / (total - length);
            const float s =
                static_cast<float>((std::sin(kTwoPi * hz * t + index * modulator) + bell) * env * velocity * 0.3);
            out.add(frame + i, s * pg.left, s * pg.right);
        }
    } else if (kind_ == "pad") {
        const std::size_t release = kSampleRate * 3 / 10;
        Oscillator a, b;
        // The two saws lie 0.92 percent apart, which at 220 Hz makes about two beats a second.
        a.setFrequency(hz * 1.0046, kSampleRate);
        b.setFrequency(hz * 0.9954, kSampleRate);
        a.setPhase(random_.uniform());
        b.setPhase(random_.uniform());
        Biquad filter;
        filter.lowpass(1700.0f, 0.7f);
        for (std::size_t i = 0; i < length + release; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            float env = std::min(1.0f, t / 0.12f);
            if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
            const float s = filter.process(a.saw() + b.saw()) * env * velocity * 0.16f;
            out.add(frame + i, s * pg.left, s * pg.right);
        }
    } else if (kind_ == "pluck") {
        const std::size_t release = kSampleRate / 20;
        Oscillator a;
        a.setFrequency(hz, kSampleRate);
        Biquad filter;
        for (std::size_t i = 0; i < length + release; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // The cutoff glides from 3600 Hz down towards 400. Updating it every 16 samples saves
            // work, and sample 0 is included, so the filter is set before its first use.
            if (i % 16 == 0) filter.lowpass(400.0f + 3200.0f * std::exp(-t / 0.1f), 1.1f);
            float env = std::exp(-t / 0.45f) * std::min(1.0f, t / 0.002f);
            if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
            const float s = filter.process(a.saw()) * env * velocity * 0.3f;
            out.add(frame + i, s * pg.left, s * pg.right);
        }
    } else {  // organ
        const std::size_t release = kSampleRate / 16;
        Oscillator h[4];
        const double ratios[4] = {1.0, 2.0, 3.0, 4.0};
        const float levels[4] = {1.0f, 0.6f, 0.3f, 0.2f};
        for (int k = 0; k < 4; ++k) h[k].setFrequency(hz * ratios[k], kSampleRate);
        for (std::size_t i = 0; i < length + release; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += h[k].sine() * levels[k];
            // A tremolo of 8 percent at 5.8 Hz rides on the level once the 8 ms attack is over.
            float env = std::min(1.0f, t / 0.008f) * (1.0f + 0.08f * std::sin(6.2831853f * 5.8f * t));
            if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
            s *= env * velocity * 0.13f;
            out.add(frame + i, s * pg.left, s * pg.right);
        }
    }
}

// Uses neither the instrument kind nor the random generator, so adding arpeggio notes leaves the
// chords as they were.
void ChordSynth::arpNote(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity,
                         float pan) {
    const PanGains pg(pan);
    Oscillator a;
    a.setFrequency(midiToHz(midi), kSampleRate);
    Biquad filter;
    const std::size_t total = length + kSampleRate / 30;
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Opens higher than the pluck, at 5100 Hz, and closes faster, which sets the arpeggio
        // apart from the chords.
        if (i % 16 == 0) filter.lowpass(600.0f + 4500.0f * std::exp(-t / 0.06f), 1.0f);
        float env = std::exp(-t / 0.18f) * std::min(1.0f, t / 0.002f);
        if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(total - length);
        const float s = filter.process(a.square()) * env * velocity * 0.12f;
        out.add(frame + i, s * pg.left, s * pg.right);
    }
}

}  // namespace contentgen
