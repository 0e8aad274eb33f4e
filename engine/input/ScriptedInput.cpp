/*
 * Stores scripted gestures as lists of actions per frame and plays one list per applyFrame call
 * into InputState. Each touch gesture takes its own finger id, so gestures may overlap. fingerAt_
 * ties the steps together: a landing records the finger's point, and moves and lifts act only on a
 * finger recorded there. Positions given as a path or world point are resolved at playback.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Keys.h"

namespace engine {

// Frame 0 is the next one to be played, and negative frames count as 0. With head_ at 2, frame 3
// goes to index 5; gaps become empty lists that still take one applyFrame each.
void ScriptedInput::queue(int frame, Action action) {
    size_t index = head_ + size_t(std::max(frame, 0));
    if (frames_.size() <= index) frames_.resize(index + 1);
    frames_[index].push_back(std::move(action));
}

void ScriptedInput::hold(Vector2 screen, int frames, int at) {
    int finger = nextFinger_++;
    queue(at, {Kind::Down, finger, screen, std::nullopt, {}});
    // With frames 0 both actions share a list, and queue order keeps the landing before the lift.
    queue(at + std::max(frames, 0), {Kind::Up, finger, screen, std::nullopt, {}});
}

void ScriptedInput::holdWorld(Vector3 world, int frames, int at) {
    int finger = nextFinger_++;
    queue(at, {Kind::Down, finger, {}, world, {}});
    // Carries no point because the lift uses the one recorded in fingerAt_. Unlike hold, the touch
    // lasts at least one frame.
    queue(at + std::max(frames, 1), {Kind::Up, finger, {}, std::nullopt, {}});
}

void ScriptedInput::drag(Vector2 from, Vector2 to, int frames, int at) {
    int finger = nextFinger_++;
    frames = std::max(frames, 1);
    queue(at, {Kind::Down, finger, from, std::nullopt, {}});
    for (int i = 1; i <= frames; ++i) {
        // With frames 4, t runs 0.25, 0.5, 0.75, 1, so the last move lands exactly on the target
        // and the lift comes at frame at + 5.
        float t = float(i) / float(frames);
        queue(at + i, {Kind::Move, finger, from + (to - from) * t, std::nullopt, {}});
    }
    queue(at + frames + 1, {Kind::Up, finger, to, std::nullopt, {}});
}

void ScriptedInput::press(std::string path, int at) {
    int finger = nextFinger_++;
    queue(at, {Kind::Down, finger, {}, std::nullopt, path});
    queue(at + 1, {Kind::Up, finger, {}, std::nullopt, {}});
}

void ScriptedInput::mouseDrag(Vector2 from, Vector2 to, int frames, int at) {
    queue(at, {Kind::MouseDown, 0, from, std::nullopt, {}});
    // A click passes frames 0: no moves are queued and the release comes one frame after the
    // press.
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        queue(at + i, {Kind::MouseMove, 0, from + (to - from) * t, std::nullopt, {}});
    }
    queue(at + std::max(frames, 0) + 1, {Kind::MouseUp, 0, to, std::nullopt, {}});
}

void ScriptedInput::typeText(std::string utf8, int at) { queue(at, {Kind::Text, 0, {}, std::nullopt, std::move(utf8)}); }

void ScriptedInput::compose(std::string utf8, int at) { queue(at, {Kind::Compose, 0, {}, std::nullopt, std::move(utf8)}); }

void ScriptedInput::key(std::string name, int frames, int at) {
    // Only logged: the actions are still queued, and InputState::key ignores the index -1 they
    // resolve to.
    if (keys::indexOf(name) < 0) Log::Error("ScriptedInput: unknown key '" + name + "'");
    queue(at, {Kind::KeyDown, 0, {}, std::nullopt, name});
    queue(at + std::max(frames, 1), {Kind::KeyUp, 0, {}, std::nullopt, name});
}

// Keeps nextFinger_, so later gestures get fresh ids, and keeps the locator and the world
// conversion.
void ScriptedInput::clear() {
    frames_.clear();
    head_ = 0;
    fingerAt_.clear();
}

// A world point wins over a path, and a path over the plain screen point. An empty result means
// the finger does not land.
std::optional<Vector2> ScriptedInput::resolve(const Action& a) {
    if (a.world) {
        if (!worldToScreen_) {
            Log::Error("ScriptedInput: no camera to turn a world point into a screen point");
            return std::nullopt;
        }
        return worldToScreen_(*a.world);
    }
    if (!a.text.empty()) {
        std::optional<Vector2> at = locator_ ? locator_(a.text) : std::nullopt;
        if (!at) Log::Error("ScriptedInput: nothing to press at '" + a.text + "'");
        return at;
    }
    return a.screen;
}

void ScriptedInput::applyFrame(InputState& state) {
    if (head_ >= frames_.size()) return;
    // Taken out first, because clearing frames_ below would destroy the list while it is being
    // played.
    auto actions = std::move(frames_[head_]);
    ++head_;
    // Played lists are dropped only once the whole queue is used up; until then head_ just steps
    // past them.
    if (head_ == frames_.size()) {
        frames_.clear();
        head_ = 0;
    }
    auto where = [this](int finger) -> Vector2* {
        for (auto& [f, p] : fingerAt_)
            if (f == finger) return &p;
        return nullptr;
    };
    for (const Action& a : actions) {
        switch (a.kind) {
            case Kind::Down: {
                auto at = resolve(a);
                if (!at) break;  // the lift of a touch that never landed does nothing
                fingerAt_.emplace_back(a.finger, *at);
                state.fingerDown(a.finger, *at);
                break;
            }
            case Kind::Move:
                if (Vector2* p = where(a.finger)) {
                    *p = a.screen;
                    state.fingerMove(a.finger, a.screen);
                }
                break;
            case Kind::Up:
                if (Vector2* p = where(a.finger)) {
                    // The point is passed on before the erase, which invalidates p.
                    state.fingerUp(a.finger, *p);  // lifts where the finger is now
                    std::erase_if(fingerAt_, [&](auto& e) { return e.first == a.finger; });
                }
                break;
            case Kind::MouseDown: state.mouseButton(0, true, a.screen); break;
            case Kind::MouseMove: state.mouseMove(a.screen); break;
            case Kind::MouseUp: state.mouseButton(0, false, a.screen); break;
            case Kind::Text: state.text(a.text); break;
            case Kind::Compose: state.composition(a.text); break;
            case Kind::KeyDown: state.key(keys::indexOf(a.text), true); break;
            case Kind::KeyUp: state.key(keys::indexOf(a.text), false); break;
        }
    }
}

}  // namespace engine
