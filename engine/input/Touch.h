#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are screen pixels with the origin at the
// bottom left, y up, the same space Camera2D and the canvases use.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 startPosition;
    int tapCount = 1;
};

const char* toString(TouchPhase phase);

}  // namespace engine
