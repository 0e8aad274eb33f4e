#pragma once

#include "engine/scene/Component.h"

namespace game {

// The last object of "Main": by the time it starts, the services created before it in that
// scene (remote values, levels, ads, sound) are awake and kept for the whole run, so the home
// screen can follow at once. "Main" shows nothing of its own, so no overlay covers the change.
class HomeLoader : public engine::Component {
public:
    static constexpr const char* kHomeScene = "Home";

    void Start() override;
};

}  // namespace game
