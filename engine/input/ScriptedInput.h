#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class InputState;

// Input a test plays into the engine, frame by frame, through the same state the platform
// feeds: touches, the mouse, keys and typed text. Every action is queued relative to the next
// frame (frame 0); actions of the same frame apply in the order they were queued. Objects and
// world points are turned into screen points when their frame comes, so a control that moved
// in the meantime is still hit where it is.
class ScriptedInput {
public:
    // Screen point of an object by path ("Canvas/Panel/OK"): the centre of its interface
    // rectangle, or of its sprite on screen. Set by the interface and rendering layers.
    using Locator = std::function<std::optional<Vector2>(std::string_view path)>;
    using WorldToScreen = std::function<std::optional<Vector2>(Vector3 world)>;
    void setLocator(Locator locator) { locator_ = std::move(locator); }
    void setWorldToScreen(WorldToScreen toScreen) { worldToScreen_ = std::move(toScreen); }
    const Locator& locator() const { return locator_; }

    // A finger lands in frame `at` and lifts `frames` frames later (a tap is 1 frame long; 0
    // lifts it before the frame is seen, as a very quick tap between two frames does).
    void tap(Vector2 screen, int at = 0) { hold(screen, 1, at); }
    void hold(Vector2 screen, int frames, int at = 0);
    void tapWorld(Vector3 world, int at = 0) { holdWorld(world, 1, at); }
    void holdWorld(Vector3 world, int frames, int at = 0);
    // A finger lands at `from`, moves in even steps over `frames` frames to `to`, and lifts in
    // the frame after.
    void drag(Vector2 from, Vector2 to, int frames, int at = 0);
    // A tap on the object at a path: what a player pressing that button does.
    void press(std::string path, int at = 0);
    // The same with the left mouse button (desktop).
    void mouseDrag(Vector2 from, Vector2 to, int frames, int at = 0);
    void click(Vector2 screen, int at = 0) { mouseDrag(screen, screen, 0, at); }

    void typeText(std::string utf8, int at = 0);
    void compose(std::string utf8, int at = 0);
    // A key goes down in frame `at` and up `frames` frames later.
    void key(std::string name, int frames = 1, int at = 0);

    bool pending() const { return head_ < frames_.size(); }
    // Frames still queued, the current one included.
    int framesLeft() const { return int(frames_.size() - head_); }
    void clear();

    // Engine side: plays the actions of the next frame into the state.
    void applyFrame(InputState& state);

private:
    enum class Kind { Down, Move, Up, MouseDown, MouseMove, MouseUp, Text, Compose, KeyDown, KeyUp };
    struct Action {
        Kind kind;
        int finger = 0;
        Vector2 screen;
        std::optional<Vector3> world;
        std::string text;  // object path, typed text or key name
    };
    void queue(int frame, Action action);
    std::optional<Vector2> resolve(const Action& action);

    std::vector<std::vector<Action>> frames_;
    size_t head_ = 0;
    int nextFinger_ = 100;  // far from the ids the platform gives real fingers
    std::vector<std::pair<int, Vector2>> fingerAt_;  // where each scripted finger is now
    Locator locator_;
    WorldToScreen worldToScreen_;
};

}  // namespace engine
