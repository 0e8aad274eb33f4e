#pragma once
#include <string>

namespace engine {

// A call that a clip makes at a moment of its timeline: the handler named `function` on the
// components of the animated object gets it with its arguments. An object argument (a
// controller, a sound) travels as the resource path of that asset.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    std::string objectReference;
};

}  // namespace engine
