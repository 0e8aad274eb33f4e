/*
 * Synthesises one drum hit sample by sample and adds it to the given bus from a start frame
 * onwards. The sounds are built from decaying sines, filtered noise or both, with length, decay
 * and filter settings fixed per sound. The noise comes from one generator kept by the kit, so
 * adding, dropping or reordering hits changes the noise that later hits receive. The filters
 * belong to a single call, so no ringing carries over from one hit to the next.
 */
#include "DrumKit.h"

#include <cmath>

#include "Biquad.h"

namespace contentgen {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);
}  // namespace

void DrumKit::hit(StereoBuffer& out, DrumSound sound, std::size_t frame, float gain, float pan) {
    const PanGains pg(pan);
    Biquad a, b;
    switch (sound) {
        case DrumSound::Kick: {
            const int n = static_cast<int>(0.5f * kRate);
            float phase = 0.0f;
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float f = 46.0f + 125.0f * std::exp(-t / 0.028f);
                // The pitch falls from 171 Hz towards 46 Hz, so the phase is summed step by step;
                // computing it as frequency times t would bend the sweep. At t = 0.028 the
                // frequency is about 92 Hz.
                phase += kTwoPi * f / kRate;
                const float attack = std::min(1.0f, t / 0.002f);
                float s = std::sin(phase) * std::exp(-t / 0.3f) * attack;
                // A noise click over the first 90 samples, fading linearly so that it ends without
                // a step.
                if (i < 90) s += random_.noise() * 0.35f * (1.0f - static_cast<float>(i) / 90.0f);
                // The gain comes after the tanh, so a quiet kick has the same saturation as a loud
                // one and the level stays below the gain.
                s = std::tanh(1.8f * s) * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::Snare: {
            const int n = static_cast<int>(0.32f * kRate);
            a.bandpass(2600.0f, 0.7f);
            b.highpass(900.0f, 0.7f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float tone = std::sin(kTwoPi * 190.0f * t) * std::exp(-t / 0.045f) * 0.55f +
                                   std::sin(kTwoPi * 330.0f * t) * std::exp(-t / 0.03f) * 0.25f;
                // Band-passed noise gives the body and a little raw noise the edge; the high-pass
                // then clears the lows, leaving that range to the 190 and 330 Hz tones.
                const float noise =
                    b.process(a.process(random_.noise()) * 2.2f + random_.noise() * 0.3f) * std::exp(-t / 0.11f);
                const float s = (tone + noise * 0.9f) * std::min(1.0f, t / 0.001f) * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::Clap: {
            const int n = static_cast<int>(0.3f * kRate);
            a.bandpass(1400.0f, 1.1f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // The tail starts at 20 ms, after the three bursts. The comparison holds it at
                // zero until then, because the exponential is above 1 for earlier times. When the
                // second burst starts at 9 ms the first has dropped to about 0.1, so they are
                // heard as separate claps.
                float env = std::exp(-(t - 0.02f) / 0.08f) * (t >= 0.02f ? 1.0f : 0.0f);
                for (float burst : {0.0f, 0.009f, 0.018f}) {
                    if (t >= burst) env += std::exp(-(t - burst) / 0.004f);
                }
                const float s = a.process(random_.noise()) * env * 2.5f * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::HatClosed:
        case DrumSound::HatOpen: {
            const bool open = sound == DrumSound::HatOpen;
            const int n = static_cast<int>((open ? 0.45f : 0.08f) * kRate);
            // Both filters get the same setting and run in series, which cuts the lows more
            // steeply than one would.
            a.highpass(7500.0f, 0.8f);
            b.highpass(7500.0f, 0.8f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float env = std::exp(-t / (open ? 0.15f : 0.018f)) * std::min(1.0f, t / 0.0008f);
                const float s = b.process(a.process(random_.noise())) * env * 1.4f * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::Crash: {
            const int n = static_cast<int>(2.6f * kRate);
            a.highpass(3500.0f, 0.7f);
            b.highpass(3500.0f, 0.7f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                const float env = std::exp(-t / 0.85f) * std::min(1.0f, t / 0.002f) * gain * 0.9f;
                // Each channel has its own noise and its own filter, so left and right differ and
                // the crash sounds wide. The pan gains are not applied here.
                out.add(frame + static_cast<std::size_t>(i), a.process(random_.noise()) * env,
                        b.process(random_.noise()) * env);
            }
            break;
        }
        case DrumSound::Shaker: {
            const int n = static_cast<int>(0.09f * kRate);
            a.bandpass(7000.0f, 1.5f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // The 6 ms rise is slower than that of the other sounds and gives a soft onset.
                const float env = std::min(1.0f, t / 0.006f) * std::exp(-t / 0.03f);
                const float s = a.process(random_.noise()) * env * 2.0f * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::Tom: {
            const int n = static_cast<int>(0.4f * kRate);
            float phase = 0.0f;
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // Summed like the kick's phase, since the pitch glides from 165 Hz down towards 95
                // Hz.
                phase += kTwoPi * (95.0f + 70.0f * std::exp(-t / 0.05f)) / kRate;
                const float s = std::sin(phase) * std::exp(-t / 0.18f) * std::min(1.0f, t / 0.002f) * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
        case DrumSound::Rim: {
            const int n = static_cast<int>(0.12f * kRate);
            a.bandpass(1700.0f, 2.0f);
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kRate;
                // There is no attack ramp, so the noise starts at full level and makes the click.
                // With a 14 ms decay the sound has all but vanished when the 0.12 s end.
                const float s = (std::sin(kTwoPi * 520.0f * t) * 0.6f + a.process(random_.noise()) * 1.5f) *
                                std::exp(-t / 0.014f) * gain;
                out.add(frame + static_cast<std::size_t>(i), s * pg.left, s * pg.right);
            }
            break;
        }
    }
}

}  // namespace contentgen
