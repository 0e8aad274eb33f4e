#include "game/online/BannerArea.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

// The nearest canvas above the area, the area's own object included.
engine::Canvas* containingCanvas(engine::GameObject* object) {
    for (engine::GameObject* o = object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

// The canvas's width in its own units: a root canvas is the screen over its scale factor; a
// nested one is as wide as its last layout made it.
float canvasWidth(const engine::Canvas& canvas) {
    if (canvas.isRootCanvas()) {
        const float scale = canvas.scaleFactor();
        return canvas.pixelRect().width / (scale > 0 ? scale : 1);
    }
    engine::RectTransform* rect = canvas.rectTransform();
    return rect ? rect->rect().width : 0;
}

}  // namespace

void BannerArea::Awake() {
    Instance = this;
    // Last among its siblings, so that it draws above them.
    gameObject()->SetAsLastSibling();
}

void BannerArea::Update() {
    if (appliedRatio == bannerRatio) return;
    const float ratio = bannerRatio;
    if (!containingCanvas(gameObject())) {
        // Left to retry each frame: an area placed into a canvas later still follows.
        if (!warnedNoCanvas_)
            engine::Log::Warning("BannerArea on " + gameObject()->name() + " is in no canvas: it makes no room for the banner");
        warnedNoCanvas_ = true;
        return;
    }
    appliedRatio = ratio;
    ApplyBannerHeight(ratio);
}

void BannerArea::ApplyBannerHeight(float ratio) {
    engine::Canvas* canvas = containingCanvas(gameObject());
    if (!canvas) return;
    const float bannerHeight = canvasWidth(*canvas) * ratio;
    // The area is anchored at the bottom edge, so its size delta is its height.
    if (auto* own = GetComponent<engine::RectTransform>()) own->sizeDelta.y = bannerHeight - own->anchoredPosition.y;
    for (auto& pushed : pushedRects) {
        engine::RectTransform* rect = pushed.get();
        if (!rect) continue;
        rect->setOffsetMin({rect->offsetMin().x, bannerHeight});
    }
}

void BannerArea::Show() { gameObject()->SetActive(true); }

void BannerArea::Hide() { gameObject()->SetActive(false); }

}  // namespace game
