#include "game/menus/TestCharacterController.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

// Left, Down, Up, Right: lanes 0 to 3.
constexpr const char* kLaneKeys[] = {"left", "down", "up", "right"};

}  // namespace

void TestCharacterController::Start() { character = engine::GameObject::FindObjectOfType<Character>(); }

void TestCharacterController::Update() {
    using engine::Input;
    // Mode keys first, so an arrow pressed in the same frame already plays in the new mode; of
    // two mode keys in one frame the later wins.
    if (Input::GetKeyDown("0")) isSingMode = isMissMode = false;
    if (Input::GetKeyDown("1")) {
        isSingMode = true;
        isMissMode = false;
    }
    if (Input::GetKeyDown("2")) {
        isSingMode = false;
        isMissMode = true;
    }
    for (int lane = 0; lane < 4; ++lane)
        if (Input::GetKeyDown(kLaneKeys[lane])) OnLaneKeyDown(lane);
    for (int lane = 0; lane < 4; ++lane)
        if (Input::GetKeyUp(kLaneKeys[lane])) OnLaneKeyUp(lane);
}

void TestCharacterController::OnLaneKeyDown(int lane) {
    Character* singer = character.get();
    if (!singer) return;
    if (isSingMode) singer->Sing(lane);
    else if (isMissMode) singer->MissNote(lane);
    else singer->SingLongStart(lane);
}

void TestCharacterController::OnLaneKeyUp(int lane) {
    Character* singer = character.get();
    if (!singer || isSingMode || isMissMode) return;
    singer->SingLongEnd(lane);
}

}  // namespace game
