/*
 * Turns the screen's safe area into anchor fractions for a child rectangle and watches the screen
 * for changes. All helpers share one static list and one static record of the screen last seen:
 * Awake joins the list, OnDestroy leaves it, and the helper at the front polls for the others.
 * Awake has to run before Start, which fits the child that Awake looked up.
 */
#include "game/ui/CanvasHelper.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

engine::Vector2 screenSize() { return {float(engine::Screen::width()), float(engine::Screen::height())}; }

}  // namespace

engine::Rect CanvasHelper::screenSafeArea() { return engine::Screen::safeArea(); }

engine::Vector2 CanvasHelper::GetCanvasSize() {
    if (registeredCanvases.empty()) {
        engine::Log::Warning("CanvasHelper::GetCanvasSize: no canvas helper is live; answering (0, 0)");
        return {};
    }
    // A front helper without a rectangle gives (0, 0) too, but with no warning.
    engine::RectTransform* rect = registeredCanvases.front()->ownRect.get();
    return rect ? rect->sizeDelta : engine::Vector2{};
}

engine::Vector2 CanvasHelper::GetSafeAreaSize() {
    if (registeredCanvases.empty()) {
        engine::Log::Warning("CanvasHelper::GetSafeAreaSize: no canvas helper is live; answering (0, 0)");
        return {};
    }
    for (CanvasHelper* helper : registeredCanvases)
        if (engine::RectTransform* safe = helper->safeAreaRect.get()) return safe->sizeDelta;
    return GetCanvasSize();
}

// A helper still alive here loses its place in the list as well, and only Awake puts one back.
void CanvasHelper::ResetRunState() {
    onOrientationChange.clear();
    onResolutionChange.clear();
    isLandscape_ = false;
    registeredCanvases.clear();
    screenStateRecorded = false;
    recordedOrientation = engine::ScreenOrientation::Portrait;
    recordedResolution = {};
    recordedSafeArea = {};
}

void CanvasHelper::Awake() {
    // A helper listed twice would be fitted twice on each safe area change.
    if (std::find(registeredCanvases.begin(), registeredCanvases.end(), this) == registeredCanvases.end())
        registeredCanvases.push_back(this);
    canvas = GetComponent<engine::Canvas>();
    if (!canvas) engine::Log::Warning("CanvasHelper on " + gameObject()->name() + " has no canvas: its safe area is not fitted");
    ownRect = GetComponent<engine::RectTransform>();
    safeAreaRect = {};
    // The first child of that name ends the search, even when it has no rectangle to fit.
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->child(i);
        if (child->name() != "SafeArea") continue;
        safeAreaRect = child->GetComponent<engine::RectTransform>();
        break;
    }
    if (!screenStateRecorded) {
        recordedOrientation = engine::Screen::orientation();
        recordedResolution = screenSize();
        recordedSafeArea = screenSafeArea();
        screenStateRecorded = true;
    }
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::Update() {
    // The empty test guards front() after ResetRunState. When the front helper is destroyed, the
    // next in the list takes over the polling.
    if (registeredCanvases.empty() || registeredCanvases.front() != this) return;
    if (!engine::Application::isMobilePlatform()) {
        engine::Vector2 size = screenSize();
        if (size.x != recordedResolution.x || size.y != recordedResolution.y) ResolutionChanged();
        return;
    }
    if (engine::Screen::orientation() != recordedOrientation) OrientationChanged();
    if (screenSafeArea() != recordedSafeArea) SafeAreaChanged();
}

// The list holds raw pointers, so a helper must leave it before it is gone.
void CanvasHelper::OnDestroy() { std::erase(registeredCanvases, this); }

void CanvasHelper::ApplySafeArea() {
    engine::RectTransform* safe = safeAreaRect.get();
    engine::Canvas* own = canvas.get();
    if (!safe || !own) return;
    const engine::Rect s = screenSafeArea();
    const engine::Rect p = own->pixelRect();
    // A minimised window has no size; the last fit stays until it has one again.
    if (p.width <= 0 || p.height <= 0) return;
    // A 1000 x 2000 canvas with a safe area at (0, 100) of size 1000 x 1800 gets anchors (0, 0.05)
    // and (1, 0.95).
    safe->anchorMin = {s.x / p.width, s.y / p.height};
    safe->anchorMax = {(s.x + s.width) / p.width, (s.y + s.height) / p.height};
}

void CanvasHelper::ResolutionChanged() {
    engine::Vector2 size = screenSize();
    if (recordedResolution.x == size.x && recordedResolution.y == size.y) return;
    recordedResolution = size;
    // Set before the event, so listeners asking isLandscape() get the new answer. A square screen
    // counts as not landscape.
    isLandscape_ = size.x > size.y;
    onResolutionChange.invoke();
}

void CanvasHelper::OrientationChanged() {
    recordedOrientation = engine::Screen::orientation();
    // The size is recorded along with the orientation, but onResolutionChange is not raised here.
    recordedResolution = screenSize();
    isLandscape_ = recordedOrientation == engine::ScreenOrientation::LandscapeLeft ||
                   recordedOrientation == engine::ScreenOrientation::LandscapeRight;
    onOrientationChange.invoke();
}

void CanvasHelper::SafeAreaChanged() {
    const engine::Rect s = screenSafeArea();
    if (recordedSafeArea == s) return;
    recordedSafeArea = s;
    // Only the front helper polls, so it has to refit the others as well.
    for (CanvasHelper* helper : registeredCanvases) helper->ApplySafeArea();
}

}  // namespace game
