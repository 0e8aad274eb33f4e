#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

// Decides whether its canvas scales with the screen's width (match 0: a 9:16 screen or a
// taller one) or with its height (match 1: anything wider than 9:16), once, when it is
// created. A development build, our stand-in for the editor, decides again every frame on a
// new screen width so that a resized window shows the choice.
class CanvasScaleMatchModifier : public engine::Component {
public:
    // 640 x 16 / 9 in single precision: exactly 9:16 screens land on it and keep match 0.
    static constexpr engine::Vector2 referenceResolution{640.0f, 1137.7778f};

    float lastScreenWidth = 0;
    engine::Ref<engine::CanvasScaler> scaler;

    static void Fields(engine::FieldList<CanvasScaleMatchModifier>&) {}

    static engine::Vector2 GetScreenSize();
    // There is no editor game view: the screen is what the game is drawn on.
    static engine::Vector2 GetMainGameViewSize();

    void Awake() override;
    void Update() override;

private:
    void UpdateMatch();
};

}  // namespace game
