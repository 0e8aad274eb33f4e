/*
 * Sizes root canvases to the screen and passes rectangles down their hierarchies. OnEnable and
 * OnDisable keep a shared list of live canvases; all() filters it to the roots and sorts it for
 * layout and drawing. A layout pass sets the canvas's own rectangle from the screen size and scale
 * factor first, because each child is placed inside the finished rectangle of its parent.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"

namespace engine {
namespace {

// An inactive child is skipped with its whole subtree, which this pass leaves unplaced.
void layoutChildren(GameObject& object, const Rect& rect) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.child(i);
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) {
            // Without a RectTransform there is no rectangle to hand down, so the descendants get
            // an empty one, not the grandparent's.
            layoutChildren(*child, Rect());
            continue;
        }
        // The fitter runs before layoutIn so that its result counts in this same pass.
        if (auto* fitter = child->GetComponent<SafeAreaFitter>(); fitter && fitter->enabled()) fitter->fit();
        rt->layoutIn(rect);
        layoutChildren(*child, rt->rect());
    }
}

}  // namespace

float Canvas::scaleFactor() const {
    // Climbs to the top without stopping at the first canvas found, so a nested canvas reports the
    // outermost one's scale and its own scaler is not consulted.
    const Canvas* root = this;
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFor(Screen::width(), Screen::height()) : 1;
}

Rect Canvas::pixelRect() const { return Rect(0, 0, float(Screen::width()), float(Screen::height())); }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::layout() {
    if (!isRootCanvas()) return;
    // A canvas kept under a world object (a stage's conversation) is on the screen all the
    // same: the object's moves and zoom must not carry its controls off it.
    transform().setOwnSpace(true);
    RectTransform* rt = rectTransform();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->layoutAsCanvas({float(Screen::width()), float(Screen::height())}, scaleFactor());
    layoutChildren(*gameObject(), rt->rect());
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : all()) c->layout();
}

const std::vector<Canvas*>& Canvas::all() {
    // One shared buffer, refilled by each call: a caller that keeps the reference sees later
    // changes.
    sorted_.clear();
    for (Canvas* c : live_)
        if (c->isRootCanvas()) sorted_.push_back(c);
    // std::sort with the enable order as the tie-break: as stable as stable_sort, without its
    // buffer allocation every frame.
    std::sort(sorted_.begin(), sorted_.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence_ < b->sequence_;
    });
    return sorted_;
}

void Canvas::OnEnable() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    transform().setOwnSpace(isRootCanvas());
    // A new number on each enable puts a canvas switched off and on again behind its equals in
    // sortingOrder, so it draws over them.
    sequence_ = ++nextSequence_;
    live_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(live_, this);
    transform().setOwnSpace(false);
}

}  // namespace engine
