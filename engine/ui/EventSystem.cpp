/*
 * Turns each frame's touches into press, drag, click and scroll calls on the controls under them.
 * A landing finger gets a Pointer that remembers which control takes its press and which could
 * take its drag; later touches with the same id are routed to those two, wherever the finger has
 * moved. Passing dragThreshold starts the drag and withdraws the press if another control owns it.
 * Controls are held by Ref, because a handler may destroy one between two calls.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

enum class Want { Press, Drag, Scroll };

// The first live control from the object up that handles what is wanted.
Component* handlerFrom(GameObject* object, Want want) {
    // Each want is searched separately, so a press can stop at an inner control while the drag
    // goes on up to a parent. Within one object the component order decides, and a null object
    // yields none.
    for (GameObject* o = object; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c);
            if (!h) continue;
            if ((want == Want::Press && h->handlesPress()) || (want == Want::Drag && h->handlesDrag()) ||
                (want == Want::Scroll && h->handlesScroll()))
                return c;
        }
    return nullptr;
}

// A control's handler that throws is logged and the frame goes on.
template <class Fn>
void send(const Ref<Component>& target, const char* what, Fn&& fn) {
    // Looked up at the moment of sending, so a control destroyed by an earlier call of the same
    // gesture is passed over.
    Component* c = target.get();
    if (!c) return;
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h) return;
    try {
        fn(*h);
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + c->describe() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + c->describe() + " failed");
    }
}

}  // namespace

EventSystem::EventSystem() {
    current_ = this;
    pointers_.reserve(16);
}

EventSystem::~EventSystem() {
    // Only the current system clears the pointer; destroying an older one must not unset its
    // successor.
    if (current_ == this) current_ = nullptr;
}

Graphic* EventSystem::raycast(Vector2 screen) const { return CanvasSystem::raycast(screen); }

// An id with no touch this frame counts as not over a control.
bool EventSystem::isPointerOverControl(int pointerId) const {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == pointerId) return raycast(Input::GetTouch(i).position) != nullptr;
    return false;
}

EventSystem::Pointer* EventSystem::find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void EventSystem::setSelected(Component* selected) {
    if (selected_.get() == selected) return;
    Ref<Component> previous = selected_;
    // Stored before onDeselect is sent, so a handler that asks for the selection sees the new one,
    // and one that clears it again does not set off a second round.
    selected_ = selected;
    send(previous, "Deselect", [](PointerHandler& h) { h.onDeselect(); });
}

// Ends a gesture in a fixed order: end of drag, pointer up, then click. A click needs the control
// found under the lifting finger to be the one that took the press, so sliding off and back on
// still clicks; a canceled touch never does.
void EventSystem::release(Pointer& p, Vector2 position, bool canceled) {
    PointerEvent e{p.id, position, p.pressPosition, position - p.lastPosition};
    if (p.dragging) send(p.drag, "End of drag", [&](PointerHandler& h) { h.onEndDrag(e); });
    if (p.press) {
        bool inside = false;
        if (!canceled)
            if (Graphic* hit = raycast(position)) inside = handlerFrom(hit->gameObject(), Want::Press) == p.press.get();
        Ref<Component> press = p.press;
        send(press, "Pointer up", [&](PointerHandler& h) { h.onPointerUp(e, inside); });
        if (inside) send(press, "Click", [&](PointerHandler& h) { h.onPointerClick(e); });
    }
}

void EventSystem::process() {
    // Pointers still unmarked after the touch loop belong to fingers that are no longer reported.
    for (auto& p : pointers_) p.seen = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        Pointer* p = find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (p) {
                // The same finger landed again without our seeing it lift.
                release(*p, p->lastPosition, true);
                std::erase_if(pointers_, [&](const Pointer& q) { return q.id == t.fingerId; });
            }
            Graphic* hit = raycast(t.position);
            GameObject* at = hit ? hit->gameObject() : nullptr;
            // Both controls are chosen once, at landing; the active drag stays empty until the
            // threshold is passed.
            Pointer fresh{t.fingerId, handlerFrom(at, Want::Press), handlerFrom(at, Want::Drag), nullptr, t.position, t.position};
            fresh.seen = true;
            // A tap anywhere else ends the edit of the selected control.
            if (selected_ && selected_.get() != fresh.press.get()) setSelected(nullptr);
            PointerEvent e{t.fingerId, t.position, t.position, {}};
            pointers_.push_back(fresh);
            send(fresh.press, "Pointer down", [&](PointerHandler& h) { h.onPointerDown(e); });
            continue;
        }
        if (!p) continue;
        p->seen = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Distance is measured from the landing point, not from the last position, so slow
            // movement adds up.
            if (!p->dragging && p->dragCandidate && t.phase == TouchPhase::Ended && (t.position - p->pressPosition).length() >= dragThreshold) {
                // A swipe that came and went within one frame still moves what it dragged.
                PointerEvent e{p->id, t.position, p->pressPosition, t.position - p->lastPosition};
                p->drag = p->dragCandidate;
                p->dragging = true;
                if (p->press && p->press.get() != p->drag.get()) {
                    send(p->press, "Pointer up", [&](PointerHandler& h) { h.onPointerUp(e, false); });
                    p->press = nullptr;
                }
                send(p->drag, "Begin drag", [&](PointerHandler& h) { h.onBeginDrag(e); });
                send(p->drag, "Drag", [&](PointerHandler& h) { h.onDrag(e); });
            }
            // Copied and removed before release, so the handlers run with the pointer already gone
            // from the list.
            Pointer done = *p;
            std::erase_if(pointers_, [&](const Pointer& q) { return q.id == t.fingerId; });
            release(done, t.position, t.phase == TouchPhase::Canceled);
            continue;
        }
        // A resting finger sends nothing, but it was marked as seen above and so is not canceled.
        if (t.phase != TouchPhase::Moved) continue;
        // The delta covers the last step only. With a threshold of 10, two moves of 6 in one
        // direction start the drag on the second, with a delta of 6 though the finger is 12 from
        // its landing point.
        PointerEvent e{p->id, t.position, p->pressPosition, t.position - p->lastPosition};
        if (!p->dragging && p->dragCandidate && (t.position - p->pressPosition).length() >= dragThreshold) {
            p->drag = p->dragCandidate;
            p->dragging = true;
            if (p->press && p->press.get() != p->drag.get()) {
                // The drag belongs to another control (a scroll view): the press is off.
                send(p->press, "Pointer up", [&](PointerHandler& h) { h.onPointerUp(e, false); });
                p->press = nullptr;
            }
            send(p->drag, "Begin drag", [&](PointerHandler& h) { h.onBeginDrag(e); });
        }
        if (p->dragging) send(p->drag, "Drag", [&](PointerHandler& h) { h.onDrag(e); });
        // Updated below the threshold too, which keeps the first drag's delta to one step.
        p->lastPosition = t.position;
    }
    // Fingers that vanished without an end: cancel what they held.
    for (size_t i = 0; i < pointers_.size();) {
        // The index advances only past kept pointers; after an erase the next one has slid into
        // the same place.
        if (pointers_[i].seen) {
            ++i;
            continue;
        }
        Pointer done = pointers_[i];
        pointers_.erase(pointers_.begin() + long(i));
        release(done, done.lastPosition, true);
    }
    Vector2 wheel = Input::mouseScrollDelta();
    // The wheel has no pointer of its own: its target is searched afresh from the graphic under
    // the mouse each time it turns.
    if (wheel.x != 0 || wheel.y != 0)
        if (Graphic* hit = raycast(Input::mousePosition()))
            if (Component* target = handlerFrom(hit->gameObject(), Want::Scroll))
                send(Ref<Component>(target), "Scroll", [&](PointerHandler& h) { h.onScroll(wheel); });
}

}  // namespace engine
