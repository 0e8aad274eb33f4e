#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Graphic;

// Sends each frame's touches to the controls under them: the topmost graphic that takes
// touches decides, and the first control up its hierarchy that handles presses (or drags)
// gets them. Runs after input is read and before the scripts' Update. The raw touches stay
// in Input for gameplay either way.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    static EventSystem* current() { return current_; }

    // Pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10;

    void process();
    void setSelected(Component* selected);
    Component* selected() const { return selected_.get(); }
    // The graphic under a screen point, as a touch there would find it.
    Graphic* raycast(Vector2 screen) const;
    bool isPointerOverControl(int pointerId) const;

private:
    struct Pointer {
        int id;
        Ref<Component> press;
        Ref<Component> dragCandidate;
        Ref<Component> drag;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
        bool seen = false;
    };
    Pointer* find(int id);
    void release(Pointer& p, Vector2 position, bool canceled);

    std::vector<Pointer> pointers_;
    Ref<Component> selected_;
    static inline EventSystem* current_ = nullptr;
};

}  // namespace engine
