#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Text;

// Types a string into a label over a duration: at each step the label holds the first part of
// the string, so many UTF-16 units of it as the eased progress has reached (the unit the
// game counts text lengths in). A letter is shown whole or not at all, a surrogate pair
// included; with rich text on, a colour tag is never shown in part and costs no time, it
// comes in with the letter before it (or at the start). The label starts empty.
class TextTween final : public Tween {
public:
    TextTween(Ref<Text> label, std::string endText, float duration, bool richText);

    double loopDuration() const override { return duration_; }
    // UTF-16 units that take time to type (tags left out).
    size_t typedUnits() const { return totalUnits_; }

protected:
    void startup() override;
    void render(int loop, float t) override;

private:
    // After `units` typed units the label shows end_[0, bytes).
    struct Stop {
        uint32_t units;
        uint32_t bytes;
    };
    void index();
    void show(uint32_t bytes);

    Ref<Text> label_;
    std::string end_;
    float duration_;
    bool richText_;
    std::vector<Stop> stops_;
    size_t totalUnits_ = 0;
    size_t shownStop_ = SIZE_MAX;
};

}  // namespace engine
