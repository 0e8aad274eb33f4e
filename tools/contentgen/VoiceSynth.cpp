/*
 * Renders one sung note at a time into a stereo buffer. A saw wave feeds five parallel resonances,
 * filtered noise is added as breath, and an envelope shapes their sum before a short noise burst
 * joins at the onset. The random generator carries on from note to note, so the order of notes and
 * of the draws within them affects the result.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Oscillator.h"

namespace contentgen {

namespace {
// One vowel's five resonances: centre in Hz, level in dB and width in Hz, matched by index.
struct Vowel {
    float frequency[5];
    float decibels[5];
    float bandwidth[5];
};
// Sung-vowel resonances (a, e, i, o, u) of a middle voice; each voice scales them.
constexpr Vowel kVowels[5] = {
    {{650, 1080, 2650, 2900, 3250}, {0, -6, -7, -8, -22}, {80, 90, 120, 130, 140}},
    {{400, 1700, 2600, 3200, 3580}, {0, -14, -12, -14, -20}, {70, 80, 100, 120, 120}},
    {{290, 1870, 2800, 3250, 3540}, {0, -15, -18, -20, -30}, {40, 90, 100, 120, 120}},
    {{400, 800, 2600, 2800, 3000}, {0, -10, -12, -12, -26}, {40, 80, 100, 120, 120}},
    {{350, 600, 2700, 2900, 3300}, {0, -20, -17, -14, -26}, {40, 60, 100, 120, 120}},
};
// Plosive bursts: the centre of their noise (b, d, t, k).
constexpr float kBurstHz[4] = {1400.0f, 3600.0f, 5200.0f, 2600.0f};
}  // namespace

void VoiceSynth::sing(StereoBuffer& out, const SungNote& note, const VoiceStyle& style) {
    const PanGains pg(style.pan);
    const Vowel& vowel = kVowels[note.vowel % 5];
    Biquad formants[5];
    float formantGain[5];
    for (int k = 0; k < 5; ++k) {
        const float f = vowel.frequency[k] * style.formant;
        // The second argument is centre over bandwidth. Above a formant scale of 1 the width grows
        // too, so the ratio holds (650/80 for the first "a" resonance); below 1 the width stays
        // and the ratio falls.
        formants[k].bandpass(f, f / (vowel.bandwidth[k] * std::max(1.0f, style.formant)));
        formantGain[k] = std::pow(10.0f, vowel.decibels[k] / 20.0f);
    }
    Biquad burst, breathFilter, breathTop, breathTop2;
    burst.bandpass(kBurstHz[note.consonant % 4], 1.2f);
    breathFilter.bandpass(2500.0f * style.formant, 1.4f);
    breathTop.lowpass(5000.0f, 0.7f);
    breathTop2.lowpass(5000.0f, 0.7f);

    const double hz = midiToHz(note.midi);
    // endFrame must not lie before startFrame, as the unsigned difference would wrap. The release
    // is added after endFrame.
    const std::size_t sustain = note.endFrame - note.startFrame;
    const std::size_t release = static_cast<std::size_t>(kReleaseSeconds * kSampleRate);
    const double vibratoPhase = random_.uniform() * 6.283185307179586;
    const double vibratoDepth = 0.22 + 0.1 * random_.uniform();
    double drift = 0.0;
    Oscillator glottis;
    glottis.setPhase(random_.uniform());
    const double sustainSeconds = static_cast<double>(sustain) / kSampleRate;
    for (std::size_t i = 0; i < sustain + release; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Pitch is updated every 32 frames; frame 0 is included, so the oscillator has its
        // frequency before the first sample.
        if (i % 32 == 0) {
            drift += (random_.uniform() - 0.5) * 0.01;
            // The slight pull towards zero keeps the random walk from wandering far off pitch.
            drift *= 0.995;
            const double scoop = -0.6 * std::exp(-t / 0.03);
            const double ramp = std::clamp((t - 0.16) / 0.25, 0.0, 1.0);
            const double vibrato =
                vibratoDepth * ramp * std::sin(6.283185307179586 * style.vibratoHz * t + vibratoPhase);
            // A falling tail on long held notes, as singers let go of them.
            const double fall =
                sustainSeconds > 0.6 ? -0.5 * std::clamp((t - (sustainSeconds - 0.12)) / 0.12, 0.0, 1.0) : 0.0;
            // The offsets are in semitones: at t = 0 the scoop of -0.6 alone turns 440 Hz into
            // about 425 Hz.
            glottis.setFrequency(hz * std::pow(2.0, (scoop + vibrato + drift + fall) / 12.0), kSampleRate);
        }
        const float source = glottis.saw();
        float voiced = 0.0f;
        for (int k = 0; k < 5; ++k) voiced += formants[k].process(source) * formantGain[k];
        const float breath =
            breathTop2.process(breathTop.process(breathFilter.process(random_.noise()))) * style.breath * 1.5f;

        float env = static_cast<float>(std::min(1.0, t / 0.005));
        // Settles from full level towards 0.8, reaching about 0.87 after 0.35 s.
        env *= static_cast<float>(0.8 + 0.2 * std::exp(-t / 0.35));
        if (i >= sustain) {
            const float r = static_cast<float>(i - sustain) / static_cast<float>(release);
            // The squared fade is down to a quarter halfway through the release.
            env *= (1.0f - r) * (1.0f - r);
        }
        float s = (voiced * 2.2f + breath) * env;
        // The burst is added after the envelope, so the slow attack doesn't blunt it. It lasts 18
        // ms, within the 20 ms release, so even a note of zero length holds all of it.
        if (t < 0.018) {
            const float b = static_cast<float>(1.0 - t / 0.018);
            s += burst.process(random_.noise()) * b * b * 1.1f;
        }
        s *= note.velocity * 0.5f;
        out.add(note.startFrame + i, s * pg.left, s * pg.right);
    }
}

}  // namespace contentgen
