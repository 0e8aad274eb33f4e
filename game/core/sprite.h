#pragma once

#include "engine/scene/Component.h"

namespace game {

// A marker component that scenes may carry; it does nothing.
class sprite : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
