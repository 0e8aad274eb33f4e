#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A canvas made for a 1080 x 1920 phone with a "SafeArea" child; in it a 200 x 100 button
// held 20 units in from the top right corner, and a bar stretched along the bottom.
std::string scene(float match) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": )" +
           std::to_string(match) + R"(}], "children": [
      {"name": "SafeArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "SafeAreaFitter"}],
       "children": [
        {"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                          "anchoredPosition": [-20, -20], "sizeDelta": [200, 100]}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                        "anchoredPosition": [0, 0], "sizeDelta": [-40, 50]}]}]}]}]})";
}

TEST(CanvasScalerTest, ControlsFollowTheScalerAndTheSafeAreaOnTallAndWideScreens) {
    struct Case {
        const char* name;
        int width, height;
        float match;
        std::optional<Rect> safeArea;
        float scale;
        Rect close;  // expected screen rectangles, pixels from the lower left
        Rect bar;
    };
    const Case cases[] = {
        // A tall phone with a notch and a home bar; widths match, so 1 unit = 1 pixel.
        {"tall with notch", 1080, 2340, 0, Rect(0, 100, 1080, 2140), 1, Rect(860, 2120, 200, 100), Rect(20, 100, 1040, 50)},
        // The same phone turned: the notch is now on the left.
        {"tall turned", 2340, 1080, 1, Rect(100, 0, 2140, 1080), 0.5625f, Rect(2240 - 11.25f - 112.5f, 1080 - 11.25f - 56.25f, 112.5f, 56.25f),
         Rect(100 + 11.25f, 0, 2140 - 22.5f, 28.125f)},
        // A wide tablet matching heights: 2048 / 1920 pixels a unit.
        {"wide tablet", 1536, 2048, 1, std::nullopt, 2048.0f / 1920, Rect(1536 - 220 * 2048.0f / 1920, 2048 - 120 * 2048.0f / 1920, 200 * 2048.0f / 1920, 100 * 2048.0f / 1920),
         Rect(20 * 2048.0f / 1920, 0, 1536 - 40 * 2048.0f / 1920, 50 * 2048.0f / 1920)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::DisplayFixture ui(RenderBackendKind::Null, c.width, c.height);
        Screen::setSafeArea(c.safeArea);
        ui.load(scene(c.match));
        ui.step();
        GameObject* canvas = GameObject::FindByName("Canvas");
        EXPECT_NEAR(canvas->GetComponent<CanvasScaler>()->scaleFor(c.width, c.height), c.scale, 1e-4);
        Rect close = canvas->Find("SafeArea/Close")->GetComponent<RectTransform>()->screenRect();
        Rect bar = canvas->Find("SafeArea/Bar")->GetComponent<RectTransform>()->screenRect();
        for (auto [got, want] : {std::pair{close, c.close}, std::pair{bar, c.bar}}) {
            EXPECT_NEAR(got.x, want.x, 0.01);
            EXPECT_NEAR(got.y, want.y, 0.01);
            EXPECT_NEAR(got.width, want.width, 0.01);
            EXPECT_NEAR(got.height, want.height, 0.01);
        }
    }
}

TEST(CanvasScalerTest, ResizingTheWindowMovesControlsInTheNextFrame) {
    testing_support::DisplayFixture ui(RenderBackendKind::Null, 540, 960);
    ui.load(scene(0));
    ui.step();
    RectTransform* close = GameObject::FindByName("Canvas")->Find("SafeArea/Close")->GetComponent<RectTransform>();
    EXPECT_NEAR(close->screenRect().xMax(), 540 - 10, 0.01);  // half a pixel a unit
    ui.render->resize(1080, 1920);
    ui.step();
    EXPECT_NEAR(close->screenRect().xMax(), 1080 - 20, 0.01);
    EXPECT_NEAR(close->screenRect().yMax(), 1920 - 20, 0.01);
}

TEST(CanvasScalerTest, HalfwayMatchScalesByTheGeometricMean) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    // Twice as wide and half as tall: the two cancel out.
    EXPECT_NEAR(scaler.scaleFor(2160, 960), 1, 1e-5);
    EXPECT_NEAR(scaler.scaleFor(1080, 3840), std::sqrt(2.0f), 1e-5);
    scaler.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    EXPECT_FLOAT_EQ(scaler.scaleFor(100, 100), 3);
}

}  // namespace
