#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::hitTest(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screen);
}

Color Graphic::drawColor(const UiDrawContext& context) const {
    Color c = color * stateTint;
    c.a *= context.alpha;
    return c;
}

}  // namespace engine
