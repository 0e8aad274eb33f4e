#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/stage/Character.h"

namespace game {

// A developer's harness that drives one character from the keyboard, so its sing, miss and
// long-note poses can be watched without a song. "0", "1" and "2" pick long-note, sing and miss
// mode; the arrows are the four lanes. With no character in the scene the keys do nothing.
class TestCharacterController : public engine::Component {
public:
    engine::Ref<Character> character;
    bool isSingMode = false;
    bool isMissMode = false;

    void Start() override;
    void Update() override;

    void OnLaneKeyDown(int lane);
    void OnLaneKeyUp(int lane);
};

}  // namespace game
