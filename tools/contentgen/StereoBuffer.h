#pragma once
#include <cstddef>
#include <vector>

namespace contentgen {

constexpr int kSampleRate = 44100;

// Two float channels of one track at kSampleRate. Instruments add into it; writes past the end
// are dropped so a ringing note never needs to know the track's length.
class StereoBuffer {
public:
    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames);

    std::size_t frames() const { return left.size(); }
    void add(std::size_t frame, float l, float r) {
        if (frame < left.size()) {
            left[frame] += l;
            right[frame] += r;
        }
    }
    void mixIn(const StereoBuffer& other, float gain);
    void scale(float gain);
    float peak() const;

    std::vector<float> left;
    std::vector<float> right;
};

// Constant-power pan: -1 is hard left, 1 hard right.
struct PanGains {
    explicit PanGains(float pan);
    float left;
    float right;
};

}  // namespace contentgen
