#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/stage/ITick.h"

namespace game {

// Pulses its object on every beat: the scale snaps to its resting size, grows to `scale` in
// `time` seconds and shrinks back in as long again. A beat during a pulse starts a new one
// beside it; every outgoing tween still ends in its own return. The depth factor of the scale
// is 0 from the first beat on.
class ImageScaleTick : public engine::Component, public ITick {
public:
    engine::Vector2 scale{};
    float time = 0.5f;  // seconds of each half of the pulse
    engine::Vector2 baseScale{};  // the resting scale, taken at start

    static void Fields(engine::FieldList<ImageScaleTick>& f) {
        f("scale", &ImageScaleTick::scale)("time", &ImageScaleTick::time)("baseScale", &ImageScaleTick::baseScale);
    }

    void Start() override;
    void OnDestroy() override;
    void Tick(int bpm) override;

private:
    void ScaleBack();
};

}  // namespace game
