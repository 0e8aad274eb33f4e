/*
 * Turns a position counted in sixteenth steps into seconds and a sample frame, bending time inside
 * each beat by the swing while the beats stay on an even grid.
 */
#include "Composition.h"

#include <cmath>

#include "StereoBuffer.h"

namespace contentgen {

double Composition::stepSeconds(double step) const {
    const double sixteenth = 15.0 / bpm;
    const double beat = std::floor(step / 4.0);
    const double within = step - beat * 4.0;
    // Swing delays the off-beat eighth; the sixteenths around it follow proportionally.
    const double offbeat = 2.0 + 2.0 * swing;
    double position;
    if (within < 2.0) {
        // With swing 0.5 the off-beat sits at 3.0, so step 1 lands at 1.5.
        position = within * (offbeat / 2.0);
    } else {
        position = offbeat + (within - 2.0) * ((4.0 - offbeat) / 2.0);
    }
    return (beat * 4.0 + position) * sixteenth;
}

std::size_t Composition::stepFrame(double step) const {
    return static_cast<std::size_t>(std::llround(stepSeconds(step) * kSampleRate));
}

}  // namespace contentgen
