/*
 * Passes its own amplitude, speed and phase through MovingLoop's static steps and writes the
 * result to the anchored x each frame, keeping y.
 */
#include "game/stage/MovingLopUI.h"

#include "game/stage/MovingLoop.h"

namespace game {

void MovingLopUI::OnEnable() {
    MovingLoop::DrawPhaseAndDirection(phase, speed);
    ownRect = GetComponent<engine::RectTransform>();
}

void MovingLopUI::Update() {
    engine::RectTransform* rect = ownRect.get();
    if (!rect) return;
    offsetX = MovingLoop::SwayX(amplitude, speed, phase);
    rect->anchoredPosition = {offsetX, rect->anchoredPosition.y};
}

}  // namespace game
