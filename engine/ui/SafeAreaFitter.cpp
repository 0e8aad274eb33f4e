#include "engine/ui/SafeAreaFitter.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeAreaFitter::fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect s = Screen::safeArea();
    float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0 || h <= 0) return;  // a minimised window: keep the last fit rather than NaN anchors
    rt->anchorMin = {s.x / w, s.y / h};
    rt->anchorMax = {s.xMax() / w, s.yMax() / h};
}

}  // namespace engine
