#include "game/ui/ShowAnimationTranform.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShowAnimationTranform::Awake() {
    shownScale = transform().localScale();
    engine::Vector3 local = transform().localPosition();
    shownPosition = {local.x, local.y};
    ShowStartState();
}

void ShowAnimationTranform::ShowStartState() {
    engine::Transform& t = transform();
    switch (animationType) {
        case AnimationType::ZOOM_IN: engine::Tweens::scale(t, shownScale * zoomInScale, 0); break;
        case AnimationType::ZOOM_OUT: engine::Tweens::scale(t, shownScale * zoomOutScale, 0); break;
        case AnimationType::SHAKE: break;
        case AnimationType::MOVE_FROM_BOTTOM: engine::Tweens::localMoveY(t, shownPosition.y - moveDistanceY, 0); break;
        case AnimationType::MOVE_FROM_TOP: engine::Tweens::localMoveY(t, shownPosition.y + moveDistanceY, 0); break;
        case AnimationType::MOVE_FROM_LEFT: engine::Tweens::localMoveX(t, shownPosition.x - moveDistanceX, 0); break;
        case AnimationType::MOVE_FROM_RIGHT: engine::Tweens::localMoveX(t, shownPosition.x + moveDistanceX, 0); break;
    }
}

void ShowAnimationTranform::OnEnable() {
    engine::Transform& t = transform();
    switch (animationType) {
        case AnimationType::ZOOM_IN:
        case AnimationType::ZOOM_OUT: engine::Tweens::scale(t, shownScale, duration); break;
        case AnimationType::SHAKE: engine::Tweens::shakeRotation(t, duration, {10, 10, 10}, 10, 45, true); break;
        case AnimationType::MOVE_FROM_BOTTOM:
        case AnimationType::MOVE_FROM_TOP: engine::Tweens::localMoveY(t, shownPosition.y, duration); break;
        case AnimationType::MOVE_FROM_LEFT:
        case AnimationType::MOVE_FROM_RIGHT: engine::Tweens::localMoveX(t, shownPosition.x, duration); break;
    }
}

void ShowAnimationTranform::OnDisable() { ShowStartState(); }

}  // namespace game
