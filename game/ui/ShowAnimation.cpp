#include "game/ui/ShowAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShowAnimation::Awake() {
    shownScale = transform().localScale();
    target = GetComponent<engine::RectTransform>();
    if (!target) return;
    shownPosition = target->anchoredPosition;
    recorded_ = true;
    ShowStartState();
}

void ShowAnimation::ShowStartState() {
    engine::RectTransform* rect = target.get();
    if (!rect || !recorded_) return;
    // Zero-length tweens: applied at the tween pass, before an appear tween made after them.
    switch (animationType) {
        case AnimationType::ZOOM_IN: engine::Tweens::scale(transform(), shownScale * zoomInScale, 0); break;
        case AnimationType::ZOOM_OUT: engine::Tweens::scale(transform(), shownScale * zoomOutScale, 0); break;
        case AnimationType::SHAKE: break;
        case AnimationType::MOVE_FROM_BOTTOM: engine::Tweens::anchorPosY(*rect, shownPosition.y - moveDistanceY, 0); break;
        case AnimationType::MOVE_FROM_TOP: engine::Tweens::anchorPosY(*rect, shownPosition.y + moveDistanceY, 0); break;
        case AnimationType::MOVE_FROM_LEFT: engine::Tweens::anchorPosX(*rect, shownPosition.x - moveDistanceX, 0); break;
        case AnimationType::MOVE_FROM_RIGHT: engine::Tweens::anchorPosX(*rect, shownPosition.x + moveDistanceX, 0); break;
    }
}

void ShowAnimation::OnEnable() {
    engine::RectTransform* rect = target.get();
    if (!rect || !recorded_) return;
    engine::TweenHandle appear;
    switch (animationType) {
        case AnimationType::ZOOM_IN:
        case AnimationType::ZOOM_OUT: appear = engine::Tweens::scale(transform(), shownScale, duration); break;
        case AnimationType::SHAKE:
            appear = engine::Tweens::shakeRotation(transform(), duration, {10, 10, 10}, 10, 45, true);
            break;
        case AnimationType::MOVE_FROM_BOTTOM:
        case AnimationType::MOVE_FROM_TOP: appear = engine::Tweens::anchorPosY(*rect, shownPosition.y, duration); break;
        case AnimationType::MOVE_FROM_LEFT:
        case AnimationType::MOVE_FROM_RIGHT: appear = engine::Tweens::anchorPosX(*rect, shownPosition.x, duration); break;
    }
    appear.setDelay(delay);
}

void ShowAnimation::OnDisable() { ShowStartState(); }

}  // namespace game
