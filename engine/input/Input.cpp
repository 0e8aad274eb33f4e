/*
 * Answers every query from the one InputState instance and stores no input of its own. The strings
 * and touches come back as references into live state, so copy what must outlast the frame.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/Keys.h"

namespace engine {

int Input::touchCount() { return int(InputState::get().touches().size()); }

const Touch& Input::GetTouch(int index) {
    // Static because a reference to it is returned; its id of -1 tells it apart from the mouse,
    // key and scripted fingers.
    static const Touch none{-1, TouchPhase::Ended, {}, {}, {}, 0};
    const auto& touches = InputState::get().touches();
    return index >= 0 && size_t(index) < touches.size() ? touches[size_t(index)] : none;
}

Vector2 Input::mousePosition() { return InputState::get().mousePosition(); }
Vector2 Input::mouseScrollDelta() { return InputState::get().mouseWheelDelta(); }
bool Input::GetMouseButton(int button) { return InputState::get().mouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return InputState::get().mouseDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputState::get().mouseUp(button); }
// An unknown name becomes index -1, which keyHeld answers with false.
bool Input::GetKey(std::string_view name) { return InputState::get().keyHeld(keys::indexOf(name)); }
bool Input::GetKeyDown(std::string_view name) { return InputState::get().keyDown(keys::indexOf(name)); }
bool Input::GetKeyUp(std::string_view name) { return InputState::get().keyUp(keys::indexOf(name)); }
// Mouse buttons count here as well as keys.
bool Input::anyKeyDown() { return InputState::get().anyKeyDown(); }
const std::string& Input::inputString() { return InputState::get().inputString(); }
const std::string& Input::compositionString() { return InputState::get().compositionString(); }

}  // namespace engine
