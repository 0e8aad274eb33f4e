/*
 * Renders single melody notes into a stereo buffer, sample by sample. The constructor fixes the
 * instrument and seeds the generator that play draws on, so a note's exact sound depends on the
 * notes played before it. play updates pitch every 32 frames, mixes the instrument's oscillators,
 * shapes the level and adds the result to the buffer.
 */
#include "LeadSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Biquad.h"
#include "Oscillator.h"
#include "VoiceSynth.h"

namespace contentgen {

LeadSynth::LeadSynth(const std::string& instrument, std::uint64_t seed) : instrument_(instrument), random_(seed) {
    // play treats any name other than flute and clarinet as the square lead, so a misspelt name
    // has to be stopped here.
    if (instrument != "flute" && instrument != "clarinet" && instrument != "square") {
        throw std::runtime_error("unknown lead instrument \"" + instrument + "\"");
    }
}

void LeadSynth::play(StereoBuffer& out, const SungNote& note, float vibratoHz, float pan) {
    const PanGains pg(pan);
    const double hz = midiToHz(note.midi);
    // Unsigned, so endFrame must not come before startFrame.
    const std::size_t sustain = note.endFrame - note.startFrame;
    const std::size_t release = static_cast<std::size_t>(VoiceSynth::kReleaseSeconds * kSampleRate);
    Oscillator h1, h2, h3, chip;
    h1.setPhase(random_.uniform());
    Biquad breath, chipTone;
    breath.bandpass(static_cast<float>(hz * 2.0), 2.0f);
    chipTone.lowpass(4200.0f, 0.7f);
    const double vibratoPhase = random_.uniform() * 6.283185307179586;
    for (std::size_t i = 0; i < sustain + release; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % 32 == 0) {
            // Vibrato waits 0.2 s and reaches full depth at 0.5 s, 0.15 semitone either way: 440
            // Hz peaks near 443.8 Hz.
            const double ramp = std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
            const double f =
                hz * std::pow(2.0, 0.15 * ramp * std::sin(6.283185307179586 * vibratoHz * t + vibratoPhase) / 12.0);
            h1.setFrequency(f, kSampleRate);
            h2.setFrequency(f * 2.0, kSampleRate);
            h3.setFrequency(f * 3.0, kSampleRate);
            chip.setFrequency(f, kSampleRate);
        }
        float s;
        if (instrument_ == "flute") {
            s = h1.sine() + h2.sine() * 0.32f + h3.sine() * 0.14f + breath.process(random_.noise()) * 0.25f;
        } else if (instrument_ == "clarinet") {
            // Odd harmonics only: the third stands in for the whole hollow series.
            s = h1.sine() + h3.sine() * 0.45f + h2.sine() * 0.05f;
        } else {
            s = chipTone.process(chip.square()) * 0.7f;
        }
        float env = static_cast<float>(std::min(1.0, t / 0.006)) * static_cast<float>(0.85 + 0.15 * std::exp(-t / 0.3));
        if (i >= sustain) {
            // r starts at 0, so the tail joins the sustain without a step; halfway through, the
            // squared fade leaves a quarter of the level.
            const float r = static_cast<float>(i - sustain) / static_cast<float>(release);
            env *= (1.0f - r) * (1.0f - r);
        }
        s *= env * note.velocity * 0.32f;
        out.add(note.startFrame + i, s * pg.left, s * pg.right);
    }
}

}  // namespace contentgen
