#pragma once
#include <vector>

namespace engine {

// One animated number over a clip's time: keys with straight lines between them, or steps that
// hold each key's value until the next (flags, frame numbers). Before the first key it holds the
// first value, after the last the last.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys, bool stepped);

    float evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    bool stepped() const { return stepped_; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // sorted by time
    bool stepped_ = false;
};

}  // namespace engine
