#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

// A layer of the stage that follows the camera's moves of the stage root by a share of them:
// what the root moved in a frame, times the multiplier, the layer moves over the next frame.
// Outside a song it stays where it is.
class ParallaxBackground : public engine::Component {
public:
    float parallaxEffectMultiplier = 0;
    engine::Ref<engine::GameObject> followTarget;  // the running song's stage root
    engine::Vector3 lastTargetPosition{};

    static void Fields(engine::FieldList<ParallaxBackground>& f) {
        f("parallaxEffectMultiplier", &ParallaxBackground::parallaxEffectMultiplier)(
            "followTarget", &ParallaxBackground::followTarget)("lastTargetPosition", &ParallaxBackground::lastTargetPosition);
    }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool findTarget();
    // The move owed to the layer, measured after this frame's steps and made in the next one
    // (what a tween over one frame would do, without a new tween every frame).
    engine::Vector3 pendingMove_{};
};

}  // namespace game
