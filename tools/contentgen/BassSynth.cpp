/*
 * Mixes a lowpassed saw with an unfiltered sine at the same pitch, shapes both with one envelope
 * and gives left and right the same sample.
 */
#include "BassSynth.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Oscillator.h"

namespace contentgen {

void BassSynth::note(StereoBuffer& out, std::size_t frame, std::size_t length, int midi, float velocity) {
    const double hz = midiToHz(midi);
    Oscillator saw, sub;
    saw.setFrequency(hz, kSampleRate);
    sub.setFrequency(hz, kSampleRate);
    Biquad filter;
    const std::size_t release = kSampleRate / 40;
    const std::size_t total = length + release;
    for (std::size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if (i % 16 == 0) {
            // At velocity 1 and brightness 0 the cutoff falls from 480 Hz towards 180 Hz.
            const float cutoff = 180.0f + (300.0f + 1500.0f * brightness_) * std::exp(-t / 0.09f) * velocity;
            filter.lowpass(cutoff, 1.3f);
        }
        float env = std::min(1.0f, t / 0.003f);
        // The fade starts after length, so a note occupies length + release frames.
        if (i >= length) env *= 1.0f - static_cast<float>(i - length) / static_cast<float>(release);
        const float s = (filter.process(saw.saw()) * 0.7f + sub.sine() * 0.55f) * env * velocity * 0.5f;
        out.add(frame + i, s, s);
    }
}

}  // namespace contentgen
