/*
 * Yields one sample per call: a wave method reads the phase, a fraction of a cycle from 0 up to 1,
 * then steps it by hz / sampleRate.
 */
#pragma once
#include <cmath>

namespace contentgen {

// A phase accumulator with band-limited saw and square (PolyBLEP) and a sine, so bright synth
// tones do not alias into hiss in the top octave.
class Oscillator {
public:
    void setFrequency(double hz, double sampleRate) { increment_ = hz / sampleRate; }
    void setPhase(double phase) { phase_ = phase - std::floor(phase); }
    double phase() const { return phase_; }

    float saw() {
        const double t = phase_;
        double value = 2.0 * t - 1.0 - blep(t);
        advance();
        return static_cast<float>(value);
    }
    float square() {
        const double t = phase_;
        double value = t < 0.5 ? 1.0 : -1.0;
        value += blep(t);
        double shifted = t + 0.5;
        shifted -= std::floor(shifted);
        value -= blep(shifted);
        advance();
        return static_cast<float>(value);
    }
    float sine() {
        const double value = std::sin(6.283185307179586 * phase_);
        advance();
        return static_cast<float>(value);
    }

private:
    void advance() {
        phase_ += increment_;
        // One subtraction is enough while the frequency stays below the sample rate: 0.95 plus a
        // step of 0.1 wraps to 0.05.
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
    double blep(double t) const {
        const double dt = increment_;
        // Just after a jump the correction climbs from -1 to 0: with dt 0.1, t 0.05 gives -0.25.
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_ = 0.0;
    double increment_ = 0.0;
};

// Twelve notes double the frequency: 69 gives 440, 81 gives 880.
inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace contentgen
