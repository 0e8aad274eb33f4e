#pragma once

namespace contentgen {

// Second-order filter (RBJ cookbook forms), direct form I in float. Coefficients may be changed
// while running, which the synths do every few samples to sweep cutoffs.
class Biquad {
public:
    void lowpass(float hz, float q);
    void highpass(float hz, float q);
    // Peak gain 1 at the centre frequency.
    void bandpass(float hz, float q);

    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace contentgen
