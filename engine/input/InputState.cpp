/*
 * Turns finger, mouse and key events into state that holds for one frame. beginFrame has to run
 * before a frame's events are fed in: it ages touches and clears the down and up flags, wheel and
 * text, so anything fed earlier would be aged or lost unread. The left button and bound keys go
 * through the same finger functions as real touches. touches_ and pendingEnd_ are parallel, so
 * they must grow, compact and shrink together.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

InputState& InputState::get() {
    static InputState state;
    return state;
}

// Also drops the key-to-finger bindings, so setKeyFinger has to be called again afterwards. The
// reserved capacity equals the cap in fingerDown, so adding touches does not reallocate.
void InputState::reset() {
    touches_.clear();
    touches_.reserve(kMaxTouches);
    pendingEnd_.clear();
    pendingEnd_.reserve(kMaxTouches);
    buttons_ = buttonsDown_ = buttonsUp_ = {};
    pendingMouseUp_ = false;
    mouse_ = wheel_ = {};
    keysHeld_.reset();
    keysDown_.reset();
    keysUp_.reset();
    text_.clear();
    composition_.clear();
    textInputWanted_ = false;
    textInputAreaMin_ = textInputAreaSize_ = {};
    script_.clear();
    keyFingers_ = {};
}

void InputState::beginFrame() {
    // Ended and canceled touches had their frame; everything else ages by one frame.
    size_t out = 0;
    // Compacts in place: out never passes i, so no unread entry is overwritten. With Ended, Moved
    // in the list, the second moves to slot 0 as Stationary and the size becomes 1.
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch t = touches_[i];
        bool endNow = pendingEnd_[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.deltaPosition = {};
        t.phase = endNow ? TouchPhase::Ended : TouchPhase::Stationary;
        touches_[out] = t;
        pendingEnd_[out] = false;
        ++out;
    }
    touches_.resize(out);
    pendingEnd_.resize(out);

    buttonsDown_ = {};
    buttonsUp_ = {};
    // Has to follow the clearing of buttonsUp_, or the delayed release would be wiped before
    // anyone read it.
    if (pendingMouseUp_) {
        pendingMouseUp_ = false;
        buttons_[0] = false;
        buttonsUp_[0] = true;
    }
    wheel_ = {};
    keysDown_.reset();
    keysUp_.reset();
    text_.clear();
}

// Skips finished touches, which stay listed until the next beginFrame, so a finger id can be used
// again within the same frame.
Touch* InputState::find(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputState::fingerDown(int id, Vector2 position) {
    if (find(id)) fingerUp(id, position);  // a lost lift: close the old touch first
    // Finished touches still listed count towards the cap. A finger refused here is unknown to
    // find, so its later moves and lift do nothing.
    if (touches_.size() >= kMaxTouches) return;
    Touch t;
    t.fingerId = id;
    t.phase = TouchPhase::Began;
    t.position = t.startPosition = position;
    touches_.push_back(t);
    pendingEnd_.push_back(false);
}

void InputState::fingerMove(int id, Vector2 position) {
    Touch* t = find(id);
    if (!t) return;
    size_t i = size_t(t - touches_.data());
    if (pendingEnd_[i]) return;
    Vector2 delta = position - t->position;
    if (delta.x == 0 && delta.y == 0) return;
    // Several moves in one frame add up: x going 0, 3, 5 gives a delta of 5. Began is kept below
    // so that a moving finger's landing is still seen.
    t->deltaPosition += delta;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::fingerUp(int id, Vector2 position) {
    Touch* t = find(id);
    if (!t) return;
    size_t i = size_t(t - touches_.data());
    if (pendingEnd_[i]) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame keeps its Began so nobody misses the tap; it ends next frame.
    if (t->phase == TouchPhase::Began) pendingEnd_[i] = true;
    else t->phase = TouchPhase::Ended;
}

void InputState::fingerCancel(int id) {
    if (Touch* t = find(id)) {
        t->phase = TouchPhase::Canceled;
        pendingEnd_[size_t(t - touches_.data())] = false;
    }
}

void InputState::mouseButton(int button, bool down, Vector2 position, bool asTouch) {
    if (button < 0 || button > 2) return;
    mouse_ = position;
    size_t b = size_t(button);
    if (down) {
        if (buttons_[b]) return;
        buttons_[b] = true;
        buttonsDown_[b] = true;
        if (b == 0 && asTouch) fingerDown(kMouseFingerId, position);
    } else {
        if (!buttons_[b]) return;
        // Only the left button waits: it stays held until beginFrame releases it. Buttons 1 and 2
        // pressed and released within a frame show down and up together and are not held.
        if (b == 0 && buttonsDown_[0]) {
            pendingMouseUp_ = true;  // pressed and released between two frames: up shows next frame
        } else {
            buttons_[b] = false;
            buttonsUp_[b] = true;
        }
        if (b == 0 && asTouch) fingerUp(kMouseFingerId, position);
    }
}

void InputState::mouseMove(Vector2 position, bool asTouch) {
    mouse_ = position;
    if (asTouch && buttons_[0]) fingerMove(kMouseFingerId, position);
}

void InputState::key(int index, bool down) {
    if (index < 0 || index >= keys::kCount) return;
    size_t i = size_t(index);
    if (down) {
        // Key repeats arrive while the key is held, so they neither set the down flag again nor
        // land a second finger.
        if (!keysHeld_[i]) {
            keysDown_[i] = true;
            keyFinger(i, true);
        }
        keysHeld_[i] = true;
    } else if (keysHeld_[i]) {
        keysHeld_[i] = false;
        keysUp_[i] = true;
        keyFinger(i, false);
    }
}

void InputState::setKeyFinger(int keyIndex, KeyFingerPlace place) {
    if (keyIndex >= 0 && keyIndex < keys::kCount) keyFingers_[size_t(keyIndex)] = std::move(place);
}

// Key index 5 plays finger 1005. The place is asked once, on landing. The lift ignores
// textInputWanted_, so a finger that landed before typing began still lifts with its key.
void InputState::keyFinger(size_t index, bool down) {
    const int id = kKeyFingerIdBase + int(index);
    if (!down) {
        if (Touch* t = find(id)) fingerUp(id, t->position);
        return;
    }
    if (!keyFingers_[index] || textInputWanted_) return;
    if (std::optional<Vector2> at = keyFingers_[index]()) fingerDown(id, *at);
}

void InputState::cancelAll() {
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) t.phase = TouchPhase::Canceled;
    std::fill(pendingEnd_.begin(), pendingEnd_.end(), false);
    for (size_t b = 0; b < 3; ++b)
        if (buttons_[b]) {
            buttons_[b] = false;
            buttonsUp_[b] = true;
        }
    pendingMouseUp_ = false;
    // Must come before keysHeld_ is cleared, since the held keys are the ones to report as
    // released.
    keysUp_ |= keysHeld_;
    keysHeld_.reset();
    composition_.clear();
}

}  // namespace engine
