#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/EnumField.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace show_animation {
enum class AnimationType { ZOOM_IN = 0, ZOOM_OUT, SHAKE, MOVE_FROM_BOTTOM, MOVE_FROM_TOP, MOVE_FROM_LEFT, MOVE_FROM_RIGHT };
}
}  // namespace game

namespace engine {
IVORAK_ENUM_FIELD(game::show_animation::AnimationType, "ZOOM_IN", "ZOOM_OUT", "SHAKE", "MOVE_FROM_BOTTOM",
                  "MOVE_FROM_TOP", "MOVE_FROM_LEFT", "MOVE_FROM_RIGHT")
}

namespace game {

// How an element comes into view and where it waits while hidden: the motion that
// ShowAnimation runs on a control's anchored position and ShowAnimationTranform on a plain
// object's local position. `moveX`/`moveY` make the tween of one coordinate:
// (float end, float seconds) -> engine::TweenHandle.
struct ShowMotion {
    using AnimationType = show_animation::AnimationType;

    AnimationType type;
    engine::Vector3 shownScale;
    engine::Vector2 shownPosition;
    float zoomInScale;
    float zoomOutScale;
    float moveDistanceX;
    float moveDistanceY;

    // Zero-length tweens: applied at the tween pass, before an appear tween made after them.
    template <class MoveX, class MoveY>
    void toStart(engine::Transform& t, MoveX moveX, MoveY moveY) const {
        switch (type) {
            case AnimationType::ZOOM_IN: engine::Tweens::scale(t, shownScale * zoomInScale, 0); break;
            case AnimationType::ZOOM_OUT: engine::Tweens::scale(t, shownScale * zoomOutScale, 0); break;
            case AnimationType::SHAKE: break;
            case AnimationType::MOVE_FROM_BOTTOM: moveY(shownPosition.y - moveDistanceY, 0.0f); break;
            case AnimationType::MOVE_FROM_TOP: moveY(shownPosition.y + moveDistanceY, 0.0f); break;
            case AnimationType::MOVE_FROM_LEFT: moveX(shownPosition.x - moveDistanceX, 0.0f); break;
            case AnimationType::MOVE_FROM_RIGHT: moveX(shownPosition.x + moveDistanceX, 0.0f); break;
        }
    }

    template <class MoveX, class MoveY>
    engine::TweenHandle appear(engine::Transform& t, float duration, MoveX moveX, MoveY moveY) const {
        switch (type) {
            case AnimationType::ZOOM_IN:
            case AnimationType::ZOOM_OUT: return engine::Tweens::scale(t, shownScale, duration);
            case AnimationType::SHAKE: return engine::Tweens::shakeRotation(t, duration, {10, 10, 10}, 10, 45, true);
            case AnimationType::MOVE_FROM_BOTTOM:
            case AnimationType::MOVE_FROM_TOP: return moveY(shownPosition.y, duration);
            case AnimationType::MOVE_FROM_LEFT:
            case AnimationType::MOVE_FROM_RIGHT: return moveX(shownPosition.x, duration);
        }
        return {};
    }
};

}  // namespace game
