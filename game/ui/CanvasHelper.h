#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Sits on a canvas and keeps the canvas's direct child "SafeArea" inside the screen's safe
// area, by its two anchors only. The first live helper polls the screen every frame for the
// whole run: on a phone a new orientation (raising onOrientationChange) and a new safe area
// (re-fitting every live helper's child, in creation order); on desktop a new resolution
// (raising onResolutionChange). What was last seen is kept across scenes, so a change made
// while no canvas lived is caught by the next scene's first poll.
class CanvasHelper : public engine::Component {
public:
    static inline engine::Event<> onOrientationChange;
    static inline engine::Event<> onResolutionChange;
    // Landscape flag of the last recorded change; false until the first one, whatever the
    // screen looked like at start.
    static bool isLandscape() { return isLandscape_; }

    static void Fields(engine::FieldList<CanvasHelper>&) {}

    // The size delta of the first live helper's canvas rectangle; (0, 0) while none lives.
    static engine::Vector2 GetCanvasSize();
    // The size delta of the first "SafeArea" child among the live helpers, else GetCanvasSize().
    static engine::Vector2 GetSafeAreaSize();

    // A fresh run: nothing recorded, nobody listening (tests start each case from here).
    static void ResetRunState();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> ownRect;
    engine::Ref<engine::RectTransform> safeAreaRect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplySafeArea();
    static void ResolutionChanged();
    static void OrientationChanged();
    static void SafeAreaChanged();
    static engine::Rect screenSafeArea();

    static inline bool isLandscape_ = false;
    static inline std::vector<CanvasHelper*> registeredCanvases;
    static inline bool screenStateRecorded = false;
    static inline engine::ScreenOrientation recordedOrientation = engine::ScreenOrientation::Portrait;
    static inline engine::Vector2 recordedResolution{};
    static inline engine::Rect recordedSafeArea{};
};

}  // namespace game
