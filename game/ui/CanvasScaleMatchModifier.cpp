/*
 * Scales the screen's height to the reference width and compares it with the reference height to
 * choose the scaler's match, then has the canvases updated at once.
 */
#include "game/ui/CanvasScaleMatchModifier.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Vector2 CanvasScaleMatchModifier::GetScreenSize() {
    if (engine::Application::isEditor()) return GetMainGameViewSize();
    return {float(engine::Screen::width()), float(engine::Screen::height())};
}

engine::Vector2 CanvasScaleMatchModifier::GetMainGameViewSize() {
    return {float(engine::Screen::width()), float(engine::Screen::height())};
}

void CanvasScaleMatchModifier::Awake() {
    scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) engine::Log::Warning("CanvasScaleMatchModifier on " + gameObject()->name() + " has no canvas scaler");
    UpdateMatch();
}

void CanvasScaleMatchModifier::Update() {
    if (engine::Application::isEditor()) UpdateMatch();
}

void CanvasScaleMatchModifier::UpdateMatch() {
    engine::CanvasScaler* own = scaler.get();
    if (!own) return;
    const engine::Vector2 size = GetScreenSize();
    // The starting 0 lets the first real width through, while a width of 0 returns here, before
    // the division below.
    if (size.x == lastScreenWidth) return;
    lastScreenWidth = size.x;
    own->matchWidthOrHeight = 0;
    // Product first, then the quotient, both in single precision, so that 9:16 screens give
    // exactly the stored reference height.
    const float q = (size.y * referenceResolution.x) / size.x;
    // 1080 x 1920 gives 1920 * 640 / 1080 = 1137.7778, not below the reference, so match stays 0;
    // 1920 x 1080 gives 360 and match 1.
    if (referenceResolution.y > q) own->matchWidthOrHeight = 1;
    engine::Canvas::ForceUpdateCanvases();
}

}  // namespace game
