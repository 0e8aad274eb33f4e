#pragma once
#include <string>

namespace engine {

// What an animator is playing now.
struct AnimatorStateInfo {
    std::string name;
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // its speed parameter's value, 1 without one
    float length = 0;           // seconds of its clip at speed 1
    float normalizedTime = 0;   // loops of the clip played since the state was entered
    bool loop = false;
};

}  // namespace engine
