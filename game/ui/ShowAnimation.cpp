/*
 * Awake records the shown scale and position and puts the element into its start state, OnEnable
 * starts the appearing motion, and OnDisable restores the start state for the next show.
 * ShowMotion works out the movement; the lambdas passed to it tween the anchored position.
 */
#include "game/ui/ShowAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShowAnimation::Awake() {
    // Read before ShowStartState changes the transform, or the start scale would be taken for the
    // shown one.
    shownScale = transform().localScale();
    target = GetComponent<engine::RectTransform>();
    if (!target) return;
    shownPosition = target->anchoredPosition;
    // Must be set before the call below, which returns early without it.
    recorded_ = true;
    ShowStartState();
}

// Built anew on each call, so a changed setting counts from the next show or hide.
ShowMotion ShowAnimation::motion() const {
    return {animationType, shownScale, shownPosition, zoomInScale, zoomOutScale, moveDistanceX, moveDistanceY};
}

void ShowAnimation::ShowStartState() {
    engine::RectTransform* rect = target.get();
    if (!rect || !recorded_) return;
    motion().toStart(
        transform(), [rect](float x, float s) { return engine::Tweens::anchorPosX(*rect, x, s); },
        [rect](float y, float s) { return engine::Tweens::anchorPosY(*rect, y, s); });
}

void ShowAnimation::OnEnable() {
    engine::RectTransform* rect = target.get();
    if (!rect || !recorded_) return;
    motion()
        .appear(
            transform(), duration, [rect](float x, float s) { return engine::Tweens::anchorPosX(*rect, x, s); },
            [rect](float y, float s) { return engine::Tweens::anchorPosY(*rect, y, s); })
        .setDelay(delay);
}

void ShowAnimation::OnDisable() { ShowStartState(); }

}  // namespace game
