/*
 * Sums the send to mono and runs it, for each side, through eight combs in parallel and four
 * allpasses in series, adding the result to `out`. The delay lines live in the object, so a
 * further call to process continues the earlier tail. `out` needs at least as many frames as
 * `send`.
 */
#include "Reverb.h"

namespace contentgen {

namespace {
constexpr int kCombTunings[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTunings[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

// A roomSize of 0.7 gives a feedback of 0.896. It must stay below 1, or the combs grow instead of
// dying away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
    for (int side = 0; side < 2; ++side) {
        for (int tuning : kCombTunings) {
            Comb comb;
            // The right side's lines are 23 samples longer, 1139 against 1116 for the first comb,
            // so the two tails differ.
            comb.buffer.assign(static_cast<std::size_t>(tuning + side * kStereoSpread), 0.0f);
            combs_[side].push_back(std::move(comb));
        }
        for (int tuning : kAllpassTunings) {
            Allpass pass;
            pass.buffer.assign(static_cast<std::size_t>(tuning + side * kStereoSpread), 0.0f);
            allpasses_[side].push_back(std::move(pass));
        }
    }
}

void Reverb::process(const StereoBuffer& send, StereoBuffer& out, float wet) {
    const std::size_t n = send.frames();
    for (std::size_t i = 0; i < n; ++i) {
        const float input = (send.left[i] + send.right[i]) * 0.015f;
        for (int side = 0; side < 2; ++side) {
            float acc = 0.0f;
            for (auto& comb : combs_[side]) {
                float y = comb.buffer[comb.index];
                // A one-pole low-pass inside the loop: each pass loses more treble, and a damping
                // of 0 turns it off.
                comb.store = y * (1.0f - damping_) + comb.store * damping_;
                comb.buffer[comb.index] = input + comb.store * feedback_;
                if (++comb.index == comb.buffer.size()) comb.index = 0;
                acc += y;
            }
            for (auto& pass : allpasses_[side]) {
                float buffered = pass.buffer[pass.index];
                pass.buffer[pass.index] = acc + buffered * 0.5f;
                acc = buffered - acc;
                if (++pass.index == pass.buffer.size()) pass.index = 0;
            }
            if (side == 0) {
                out.left[i] += acc * wet;
            } else {
                out.right[i] += acc * wet;
            }
        }
    }
}

}  // namespace contentgen
