/*
 * Walks the hierarchy of each root canvas to draw its graphics or to find the one under a point.
 * Both walks carry a Walk by value, into which enter folds the groups and masks of each object, so
 * the effects reach the subtree but not siblings. Both visit canvases, components and children in
 * the same order, which is why the last graphic hit is the one drawn on top. Rectangles must be
 * laid out before either walk.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Walk {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Groups and masks of one object folded into what its subtree sees.
Walk enter(GameObject& object, Walk walk) {
    // Effects only accumulate: nested alphas of 0.5 and 0.5 give 0.25, a group that lets touches
    // through cannot be overruled further down, and a nested mask can only shrink the clip.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c->enabled() || c->isDestroyed()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            walk.alpha *= group->alpha;
            walk.blocks = walk.blocks && group->blocksRaycasts;
        } else if (dynamic_cast<RectMask*>(c)) {
            if (auto* rt = object.GetComponent<RectTransform>()) {
                Rect r = rt->screenRect();
                walk.clip = walk.clipped ? walk.clip.intersect(r) : r;
                walk.clipped = true;
            }
        }
    }
    return walk;
}

void drawTree(GameObject& object, DrawList& list, Walk walk, UiDrawContext context) {
    if (!object.activeSelf()) return;
    // Folded in before the object's own graphics are drawn, so a group or mask also affects
    // graphics on its own object.
    walk = enter(object, walk);
    if (walk.alpha <= 0) return;
    if (walk.clipped && (walk.clip.width <= 0 || walk.clip.height <= 0)) return;
    context.alpha = walk.alpha;
    context.clip = walk.clipped ? &walk.clip : nullptr;
    bool clipSet = false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(object.component(i));
        if (!g || !g->enabled() || g->isDestroyed()) continue;
        // Set at the first graphic of each object, since objects visited earlier may have left
        // another clip in the list; objects that draw nothing add no clip change.
        if (!clipSet) {
            list.setClip(context.clip);
            clipSet = true;
        }
        g->draw(list, context);
    }
    for (size_t i = 0; i < object.childCount(); ++i) drawTree(*object.child(i), list, walk, context);
}

// Alpha is not consulted here, so a group faded to 0 still takes touches unless blocksRaycasts is
// off.
void raycastTree(GameObject& object, Vector2 point, Walk walk, Graphic*& best) {
    if (!object.activeSelf()) return;
    walk = enter(object, walk);
    if (walk.clipped && !walk.clip.contains(point)) return;  // masked away: nothing below is hit
    if (walk.blocks)
        for (size_t i = 0; i < object.componentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(object.component(i));
            // Overwrites an earlier hit on purpose: later graphics lie on top.
            if (g && g->enabled() && !g->isDestroyed() && g->raycastTarget && g->hitTest(point)) best = g;
        }
    for (size_t i = 0; i < object.childCount(); ++i) raycastTree(*object.child(i), point, walk, best);
}

}  // namespace

void CanvasSystem::layout() {
    for (Canvas* c : Canvas::all()) c->layout();
}

void CanvasSystem::collect(DrawList& list) {
    for (Canvas* canvas : Canvas::all()) {
        UiDrawContext context;
        context.scale = canvas->scaleFactor();
        if (auto* scaler = canvas->GetComponent<CanvasScaler>()) context.referencePixelsPerUnit = scaler->referencePixelsPerUnit;
        // A fresh Walk keeps one canvas's alpha and clip out of the next. Nested canvases are
        // drawn here as ordinary children, as all() lists roots only.
        drawTree(*canvas->gameObject(), list, Walk{}, context);
    }
    // Leaves no clip behind for whatever is added to the list next.
    list.setClip(nullptr);
}

Graphic* CanvasSystem::raycast(Vector2 screen) {
    Graphic* best = nullptr;
    for (Canvas* canvas : Canvas::all()) raycastTree(*canvas->gameObject(), screen, Walk{}, best);
    return best;
}

}  // namespace engine
