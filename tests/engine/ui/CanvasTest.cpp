#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A phone canvas kept under a world object, as a stage keeps its conversation: a box along the
// bottom, 40 units in from each side.
constexpr const char* kScene = R"({"objects": [{"name": "World", "children": [
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
   "children": [{"name": "Box", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5], "anchoredPosition": [0, 400],
      "sizeDelta": [-80, 440]},
     {"type": "Image", "raycastTarget": true}]}]}]}]})";

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01);
    EXPECT_NEAR(got.y, want.y, 0.01);
    EXPECT_NEAR(got.width, want.width, 0.01);
    EXPECT_NEAR(got.height, want.height, 0.01);
}

// The world object's moves, zoom and turns, before the layout or between it and the drawing,
// never take the canvas's controls off the screen: they sit and take touches where a canvas at
// the top of the scene would put them.
TEST(CanvasTest, ACanvasUnderAMovingWorldObjectStaysOnTheScreen) {
    struct Case {
        const char* name;
        Vector3 position, scale;
        float rotation;
    };
    const Case cases[] = {
        {"still", {0, 0, 0}, {1, 1, 1}, 0},
        {"moved", {-1.7f, 0.4f, 0}, {1, 1, 1}, 0},
        {"zoomed", {0, 0, 0}, {1.12f, 1.12f, 1}, 0},
        {"moved, zoomed and turned", {3, -2, 0}, {0.8f, 1.3f, 1}, 15},
    };
    // Half a pixel a unit: 20 pixels in from each side, its middle 200 pixels up.
    const Rect box(20, 200 - 110, 500, 220);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::DisplayFixture ui;
        ui.load(kScene);
        GameObject* world = GameObject::FindByName("World");
        Transform& t = world->transform();
        t.setLocalPosition(c.position);
        t.setLocalScale(c.scale);
        t.setLocalRotation(c.rotation);
        ui.step();
        auto* rect = world->Find("Canvas/Box")->GetComponent<RectTransform>();
        expectRect(rect->screenRect(), box);
        EXPECT_EQ(CanvasSystem::raycast({30, 120}), rect->GetComponent<Image>());
        EXPECT_EQ(CanvasSystem::raycast({530, 120}), nullptr) << "past the box's right edge";
        // A move in the frame, after the layout: what is drawn and touched stays put.
        t.setLocalPosition(c.position + Vector3(2.5f, 1, 0));
        t.setLocalScale(c.scale * 1.5f);
        expectRect(rect->screenRect(), box);
    }
}

}  // namespace
