#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

// What game code asks about the player's fingers, mouse and keys this frame. Touches come in
// the order their fingers landed; on desktop the left mouse button is one of them as well as
// the mouse. Gameplay reads these whether or not an interface control is under the finger.
class Input {
public:
    static int touchCount();
    // The touch at an index below touchCount(); any other index gives an ended dummy touch.
    static const Touch& GetTouch(int index);

    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Keys by name (see Keys.h); an unknown name reads as never pressed.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKeyDown();

    // Text typed this frame (UTF-8), and the IME's text still being composed.
    static const std::string& inputString();
    static const std::string& compositionString();
};

}  // namespace engine
