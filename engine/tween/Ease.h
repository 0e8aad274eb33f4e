#pragma once
#include <string_view>

namespace engine {

// The shape of a tween's progress over its duration. Each family comes as In (slow start), Out
// (slow end) and InOut (slow at both ends).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The easing curves. evaluate maps progress 0..1 to eased progress: 0 gives 0 and 1 gives 1 for
// every ease; back and elastic overshoot in between.
class Easing {
public:
    static float evaluate(Ease ease, float t);
    static std::string_view name(Ease ease);
};

}  // namespace engine
