#pragma once
#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Keys.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace engine {

// The engine side of input: platform back ends and the scripted source feed events in, once a
// frame, and Input answers game code from what they left. Phases age at the start of each
// frame: a touch that began is stationary next frame unless it moved, and one that ended is
// gone. A finger that lands and lifts between two frames still shows Began, then Ended.
class InputState {
public:
    static constexpr int kMouseFingerId = 0;  // the left button when it stands in for a finger
    static constexpr size_t kMaxTouches = 16;
    // Fingers played by keys: far from the platform's, the mouse's and the scripted ones.
    static constexpr int kKeyFingerIdBase = 1000;

    static InputState& get();

    void reset();
    void beginFrame();

    void fingerDown(int id, Vector2 position);
    void fingerMove(int id, Vector2 position);
    void fingerUp(int id, Vector2 position);
    void fingerCancel(int id);
    // button 0 left, 1 right, 2 middle. asTouch: the left button also drives the mouse touch.
    void mouseButton(int button, bool down, Vector2 position, bool asTouch = true);
    void mouseMove(Vector2 position, bool asTouch = true);
    void mouseWheel(Vector2 delta) { wheel_ += delta; }
    void key(int index, bool down);
    void text(std::string_view utf8) { text_ += utf8; }
    void composition(std::string_view utf8) { composition_.assign(utf8); }
    // Focus lost or the app paused: every finger and key lets go.
    void cancelAll();

    // A key that is also a finger (a desktop's keyboard standing in for more fingers than the
    // mouse gives): when it goes down a touch lands where `place` says, if it says anywhere,
    // stays there while the key is held and lifts with the key. Not while text is being typed.
    using KeyFingerPlace = std::function<std::optional<Vector2>()>;
    void setKeyFinger(int keyIndex, KeyFingerPlace place);

    // What the interface asks of the platform: the on-screen keyboard or the IME while a text
    // field is being edited.
    void requestTextInput(bool wanted) { textInputWanted_ = wanted; }
    bool textInputWanted() const { return textInputWanted_; }
    // Where the text being edited sits, in screen pixels (origin lower left): the IME opens its
    // candidate window there.
    void setTextInputArea(Vector2 lowerLeft, Vector2 size) {
        textInputAreaMin_ = lowerLeft;
        textInputAreaSize_ = size;
    }
    Vector2 textInputAreaMin() const { return textInputAreaMin_; }
    Vector2 textInputAreaSize() const { return textInputAreaSize_; }

    ScriptedInput& script() { return script_; }

    // Queries (Input forwards to these).
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseWheelDelta() const { return wheel_; }
    bool mouseHeld(int b) const { return b >= 0 && b < 3 && buttons_[size_t(b)]; }
    bool mouseDown(int b) const { return b >= 0 && b < 3 && buttonsDown_[size_t(b)]; }
    bool mouseUp(int b) const { return b >= 0 && b < 3 && buttonsUp_[size_t(b)]; }
    bool keyHeld(int i) const { return i >= 0 && keysHeld_[size_t(i)]; }
    bool keyDown(int i) const { return i >= 0 && keysDown_[size_t(i)]; }
    bool keyUp(int i) const { return i >= 0 && keysUp_[size_t(i)]; }
    bool anyKeyDown() const { return keysDown_.any() || buttonsDown_[0] || buttonsDown_[1] || buttonsDown_[2]; }
    const std::string& inputString() const { return text_; }
    const std::string& compositionString() const { return composition_; }

private:
    Touch* find(int id);
    void keyFinger(size_t index, bool down);

    std::vector<Touch> touches_;
    std::vector<bool> pendingEnd_;  // parallel to touches_: lifted in the frame it landed
    std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
    bool pendingMouseUp_ = false;
    Vector2 mouse_;
    Vector2 wheel_;
    std::bitset<keys::kCount> keysHeld_, keysDown_, keysUp_;
    std::string text_;
    std::string composition_;
    bool textInputWanted_ = false;
    Vector2 textInputAreaMin_, textInputAreaSize_;
    ScriptedInput script_;
    std::array<KeyFingerPlace, keys::kCount> keyFingers_;
};

}  // namespace engine
