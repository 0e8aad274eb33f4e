#pragma once

#include "engine/scene/Component.h"

namespace game {

// A marker component that scenes may carry; it does nothing.
class InGameDebugAddToScreen : public engine::Component {};

}  // namespace game
