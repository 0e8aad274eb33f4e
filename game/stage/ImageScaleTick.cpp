#include "game/stage/ImageScaleTick.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ImageScaleTick::Start() {
    engine::Vector3 s = transform().localScale();
    baseScale = {s.x, s.y};
}

void ImageScaleTick::Tick(int /*bpm*/) {
    engine::Transform& t = transform();
    t.setLocalScale({baseScale.x, baseScale.y, 0});
    // Tagged with the component so that its return steps never outlive it (the tweens alone
    // would live as long as the object).
    engine::Tweens::scale(t, {scale.x, scale.y, 0}, time).setId(this).onComplete([this] { ScaleBack(); });
}

void ImageScaleTick::ScaleBack() {
    engine::Tweens::scale(transform(), {baseScale.x, baseScale.y, 0}, time).setId(this);
}

void ImageScaleTick::OnDestroy() { engine::Tweens::kill(this); }

}  // namespace game
