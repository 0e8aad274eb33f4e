#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/ShowMotion.h"

namespace game {
namespace show_animation_tranform {
using AnimationType = show_animation::AnimationType;
}
}  // namespace game

namespace game {

// The appear animation of a plain scene object: its local scale or local position, at once
// when shown (no delay), back to the start state when hidden. Recorded once, at creation.
class ShowAnimationTranform : public engine::Component {
public:
    using AnimationType = show_animation_tranform::AnimationType;

    AnimationType animationType = AnimationType::ZOOM_OUT;
    float duration = 0.5f;
    float zoomInScale = 5;
    float zoomOutScale = 0;
    float moveDistanceX = 3000;
    float moveDistanceY = 3000;

    static void Fields(engine::FieldList<ShowAnimationTranform>& f) {
        f("animationType", &ShowAnimationTranform::animationType)("duration", &ShowAnimationTranform::duration)(
            "zoomInScale", &ShowAnimationTranform::zoomInScale)("zoomOutScale", &ShowAnimationTranform::zoomOutScale)(
            "moveDistanceX", &ShowAnimationTranform::moveDistanceX)("moveDistanceY", &ShowAnimationTranform::moveDistanceY);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStartState();
    ShowMotion motion() const;

    engine::Vector3 shownScale{1, 1, 1};
    engine::Vector2 shownPosition{};
};

}  // namespace game
