#pragma once

#include "engine/scene/Component.h"

namespace game {

// Where the player would be asked to consent to tracking; this platform has no such prompt.
class AppTrackingController : public engine::Component {
public:
    void StartTracking() {}
};

}  // namespace game
