/*
 * Checks the component that sets a canvas scaler to follow either the screen's width or its
 * height, whichever suits its shape. The choice falls when the component is created; a development
 * build repeats it when the screen width changes. Each test sets the build flag before loading the
 * canvas, since the component acts during the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../engine/ui/UiFixture.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/ui/CanvasScaleMatchModifier.h"

using namespace engine;

namespace {

// A canvas made for 1080 x 1920 whose scaler starts half way between width and height.
const char* kCanvas = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "CanvasScaleMatchModifier"}]}]})";

void setDevelopmentBuild(bool development) {
    // Passes the current paths back in unchanged, so only the build flag differs.
    Application::configure(Application::persistentDataPath(), Application::streamingAssetsPath(), development);
}

CanvasScaler* scaler() { return GameObject::FindByName("Canvas")->GetComponent<CanvasScaler>(); }

TEST(CanvasScaleMatchModifierTest, ScreensOfNineBySixteenOrTallerMatchTheWidthAndWiderOnesTheHeight) {
    struct Case {
        int width, height;
        float match;
    };
    // The limit is 1080 / 1920 = 0.5625. Two sizes lie close to it: 750 / 1334 = 0.5622 still
    // takes the width, while 640 / 1136 = 0.5634 takes the height.
    const Case cases[] = {
        {1080, 1920, 0}, {720, 1280, 0}, {1440, 2560, 0},  // exactly 9:16 lands on the reference
        {1125, 2436, 0}, {750, 1334, 0},                   // taller
        {1536, 2048, 1}, {640, 1136, 1}, {2340, 1080, 1},  // wider
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        testing_support::DisplayFixture ui(RenderBackendKind::Null, c.width, c.height);
        game::RegisterGameComponents();
        setDevelopmentBuild(false);
        ui.load(kCanvas);
        EXPECT_EQ(scaler()->matchWidthOrHeight, c.match) << "decided when the component is created";
        // The canvases were laid out at once with the new match, before any frame ran.
        const float scale = scaler()->scaleFor(c.width, c.height);
        const Vector2 size = GameObject::FindByName("Canvas")->GetComponent<Canvas>()->rectTransform()->size();
        EXPECT_NEAR(size.x, float(c.width) / scale, 0.01);
        EXPECT_NEAR(size.y, float(c.height) / scale, 0.01);
        EXPECT_EQ(GameObject::FindByName("Canvas")->GetComponent<game::CanvasScaleMatchModifier>()->lastScreenWidth,
                  float(c.width));
    }
}

TEST(CanvasScaleMatchModifierTest, OnADeviceTheFirstDecisionStaysAndADevelopmentBuildDecidesAgainOnANewWidth) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "device");
        testing_support::DisplayFixture ui(RenderBackendKind::Null, 1080, 1920);
        game::RegisterGameComponents();
        setDevelopmentBuild(development);
        ui.load(kCanvas);
        ui.step();
        ASSERT_EQ(scaler()->matchWidthOrHeight, 0);

        ui.render->resize(1536, 2048);
        ui.step();
        EXPECT_EQ(scaler()->matchWidthOrHeight, development ? 1 : 0);
        // Only the width is watched: a new height alone changes nothing, even where it would.
        ui.render->resize(1536, 4000);
        ui.step();
        EXPECT_EQ(scaler()->matchWidthOrHeight, development ? 1 : 0);
        // Here the width changes as well, so a development build decides again and returns to 0.
        ui.render->resize(1080, 4000);
        ui.step();
        EXPECT_EQ(scaler()->matchWidthOrHeight, 0);
    }
}

}  // namespace
