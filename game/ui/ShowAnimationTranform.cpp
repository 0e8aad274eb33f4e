/*
 * Turns the enable and disable callbacks of the component into ShowMotion tweens, which are all
 * measured from the scale and the x and y position read in Awake.
 */
#include "game/ui/ShowAnimationTranform.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShowAnimationTranform::Awake() {
    // motion() copies these fields, so they are filled before ShowStartState uses them: a shown y
    // of 100 with the default moveDistanceY starts MOVE_FROM_BOTTOM at 100 - 3000 = -2900.
    shownScale = transform().localScale();
    engine::Vector3 local = transform().localPosition();
    shownPosition = {local.x, local.y};
    ShowStartState();
}

ShowMotion ShowAnimationTranform::motion() const {
    return {animationType, shownScale, shownPosition, zoomInScale, zoomOutScale, moveDistanceX, moveDistanceY};
}

void ShowAnimationTranform::ShowStartState() {
    engine::Transform& t = transform();
    motion().toStart(
        t, [&t](float x, float s) { return engine::Tweens::localMoveX(t, x, s); }, [&t](float y, float s) { return engine::Tweens::localMoveY(t, y, s); });
}

void ShowAnimationTranform::OnEnable() {
    engine::Transform& t = transform();
    motion().appear(
        t, duration, [&t](float x, float s) { return engine::Tweens::localMoveX(t, x, s); },
        [&t](float y, float s) { return engine::Tweens::localMoveY(t, y, s); });
}

void ShowAnimationTranform::OnDisable() { ShowStartState(); }

}  // namespace game
