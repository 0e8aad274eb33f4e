/*
 * Fits an image's height to its sprite's proportions and puts new copies or existing objects under
 * a parent. Both CreateUnder functions end in PlaceUnder, which sets parent, scale and position in
 * that order. Interface rectangles are placed by their anchors, other objects by local position.
 */
#include "game/core/UIUtils.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The engine's vector equality: squared distance below 1e-10.
bool nearlyEqual(engine::Vector2 a, engine::Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

void UIUtils::FitImageHeightToSprite(engine::Image* image) {
    if (!image || !image->sprite) return;
    engine::Vector2 size = image->sprite->size();
    // A sprite without width or height has no proportions to keep (0/0 would set a NaN height).
    if (!(size.x > 0) || !(size.y > 0)) return;
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A rectangle 100 wide with a 64 x 32 sprite becomes 100 * 32 / 64 = 50 high.
    rect->sizeDelta.y = rect->sizeDelta.x * size.y / size.x;
}

engine::GameObject* UIUtils::CreateUnder(const engine::GameObject& original, engine::GameObject* parent) {
    return CreateUnder(original, {0, 0, 0}, {1, 1, 1}, parent, true);
}

engine::GameObject* UIUtils::CreateUnder(const engine::GameObject& original, engine::Vector3 position, engine::Vector3 scale,
                                         engine::GameObject* parent, bool keepWorldPlacement) {
    engine::GameObject* copy = engine::GameObject::Instantiate(original, {0, 0, 0}, 0);
    return PlaceUnder(copy, position, scale, parent, keepWorldPlacement);
}

engine::GameObject* UIUtils::PlaceUnder(engine::GameObject* object, engine::Vector3 position, engine::Vector3 scale,
                                        engine::GameObject* parent, bool keepWorldPlacement) {
    if (!object) return nullptr;
    // The parent comes first because the scale and position below are relative to it; the scale
    // set next replaces whatever scale keepWorldPlacement preserved.
    object->SetParent(parent, keepWorldPlacement);
    object->transform().setLocalScale(scale);
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
        // With the anchors on the parent's corners, sizeDelta is the size beyond the parent's, so
        // zero fills it exactly.
        if (nearlyEqual(rect->anchorMax, {1, 1}) && nearlyEqual(rect->anchorMin, {0, 0})) rect->sizeDelta = {0, 0};
    } else {
        object->transform().setLocalPosition(position);
    }
    return object;
}

}  // namespace game
