#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShowMotion.h"

namespace game {

// Animates an interface element into view each time it is shown (zoom, shake, or a slide
// from one side, after `delay`) and puts it back into its start state each time it is hidden.
// The shown scale and anchored position are recorded once, when it is created. Without a
// rectangle it does nothing.
class ShowAnimation : public engine::Component {
public:
    using AnimationType = show_animation::AnimationType;

    AnimationType animationType = AnimationType::ZOOM_OUT;
    float duration = 0.5f;
    float delay = 0;
    float zoomInScale = 5;
    float zoomOutScale = 0;
    float moveDistanceX = 3000;
    float moveDistanceY = 3000;

    static void Fields(engine::FieldList<ShowAnimation>& f) {
        f("animationType", &ShowAnimation::animationType)("duration", &ShowAnimation::duration)(
            "delay", &ShowAnimation::delay)("zoomInScale", &ShowAnimation::zoomInScale)(
            "zoomOutScale", &ShowAnimation::zoomOutScale)("moveDistanceX", &ShowAnimation::moveDistanceX)(
            "moveDistanceY", &ShowAnimation::moveDistanceY);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStartState();
    ShowMotion motion() const;

    engine::Vector3 shownScale{1, 1, 1};
    engine::Vector2 shownPosition{};
    engine::Ref<engine::RectTransform> target;
    bool recorded_ = false;
};

}  // namespace game
