/*
 * Gives graphics their default touch test and shared drawing inputs, both based on the
 * RectTransform beside them.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::hitTest(Vector2 screen) const {
    // Alpha plays no part here, so a fully clear graphic is still hit.
    RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screen);
}

Color Graphic::drawColor(const UiDrawContext& context) const {
    Color c = color * stateTint;
    c.a *= context.alpha;
    return c;
}

bool Graphic::drawArea(const UiDrawContext& context, Rect& local, Affine2D& toScreen, Color& tint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    tint = drawColor(context);
    // Checked after the canvas alpha is applied, so a faded-out group draws nothing.
    if (tint.a <= 0) return false;
    local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return false;
    toScreen = rt->localToScreen();
    return true;
}

}  // namespace engine
