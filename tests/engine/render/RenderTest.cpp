#include <gtest/gtest.h>

#include <cmath>

#include "../ui/UiFixture.h"
#include "LogCapture.h"
#include "PixelProbe.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using testing_support::PixelProbe;

namespace {

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kWhite(1, 1, 1), kBlack(0, 0, 0);

// Pictures drawn by the test into its own content folder.
void writeArt(testing_support::TestEngine& test) {
    auto dir = test.contentDir() / "art";
    testing_support::writeImage(dir / "red.png", 4, 4, [](int, int) { return Color(1, 0, 0); });
    testing_support::writeImage(dir / "halves.png", 4, 4, [](int x, int) { return x < 2 ? Color(0, 1, 0) : Color(0, 0, 1); });
    testing_support::writeImage(dir / "frame.png", 12, 12, [](int x, int y) {
        bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
        return edge ? Color(1, 0, 0) : Color(0, 1, 0);
    });
    test.writeContent("art/red.json", R"({"pixelsPerUnit": 4})");
    test.writeContent("art/halves.json", R"({"pixelsPerUnit": 4})");
    test.writeContent("art/frame.json", R"({"border": [4, 4, 4, 4]})");
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : ui(RenderBackendKind::Offscreen) { writeArt(ui.test); }
    PixelProbe frame() {
        ui.step();
        auto file = ui.test.dataDir() / "frame.png";
        EXPECT_TRUE(ui.render->backend().saveScreenshot(file));
        return PixelProbe(file);
    }
    testing_support::DisplayFixture ui;
};

TEST_F(RenderTest, SpritesDrawBySortingOrderAndFlip) {
    // The camera sees 10 units of height on 960 pixels: a 1-unit sprite is 96 pixels wide.
    struct Case {
        int halvesOrder;
        bool flipX;
        Color left, right;
    };
    const Case cases[] = {{1, false, kGreen, kBlue}, {1, true, kBlue, kGreen}, {-1, false, kRed, kRed}};
    ui.load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "backgroundColor": "#000000"}]},
      {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "art/red"}]},
      {"name": "Halves", "components": [{"type": "SpriteRenderer", "sprite": "art/halves"}]}]})");
    auto* halves = GameObject::FindByName("Halves")->GetComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.halvesOrder << (c.flipX ? " flipped" : ""));
        halves->sortingOrder = c.halvesOrder;
        halves->flipX = c.flipX;
        PixelProbe p = frame();
        ASSERT_TRUE(p.ok());
        EXPECT_TRUE(PixelProbe::near(p.at(250, 480), c.left));
        EXPECT_TRUE(PixelProbe::near(p.at(290, 480), c.right));
        EXPECT_TRUE(PixelProbe::near(p.at(210, 480), kBlack));  // just outside the 96 pixels
    }
    // Bounds in the world match what was drawn: one unit square around the origin.
    Bounds b = halves->bounds();
    EXPECT_NEAR(b.size().x, 1, 1e-5);
    EXPECT_NEAR(b.center.x, 0, 1e-5);
}

TEST_F(RenderTest, InterfaceImagesSliceFillFadeAndClip) {
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sliced", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [200, 100]},
                                        {"type": "Image", "sprite": "art/frame", "imageType": "Sliced"}]},
      {"name": "Stretched", "components": [{"type": "RectTransform", "anchoredPosition": [0, 150], "sizeDelta": [200, 100]},
                                           {"type": "Image", "sprite": "art/frame"}]},
      {"name": "Half", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                                      {"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]},
      {"name": "Quarter", "components": [{"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [100, 100]},
                                         {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                                          "fillAmount": 0.25}]},
      {"name": "Faded", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [100, 100]},
                                       {"type": "CanvasGroup", "alpha": 0}, {"type": "Image"}]},
      {"name": "Mask", "components": [{"type": "RectTransform", "anchoredPosition": [-150, -300], "sizeDelta": [50, 50]},
                                      {"type": "RectMask"}],
       "children": [{"name": "Big", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]}]}]}]})");
    PixelProbe p = frame();
    ASSERT_TRUE(p.ok());
    // Nine slices keep the 4-pixel edge; stretched, the edge grows with the picture.
    EXPECT_TRUE(PixelProbe::near(p.at(172, 780), kRed));
    EXPECT_TRUE(PixelProbe::near(p.at(180, 780), kGreen));
    EXPECT_TRUE(PixelProbe::near(p.at(180, 630), kRed));
    // Filled halfway from the left.
    EXPECT_TRUE(PixelProbe::near(p.at(200, 480), kWhite));
    EXPECT_TRUE(PixelProbe::near(p.at(340, 480), kBlack));
    // A quarter turn clockwise from the top: only the upper right quadrant.
    EXPECT_TRUE(PixelProbe::near(p.at(295, 355), kWhite));
    EXPECT_TRUE(PixelProbe::near(p.at(245, 355), kBlack));
    EXPECT_TRUE(PixelProbe::near(p.at(295, 305), kBlack));
    // A group at alpha 0 hides its image; a mask cuts its child to its own rectangle.
    EXPECT_TRUE(PixelProbe::near(p.at(270, 180), kBlack));
    EXPECT_TRUE(PixelProbe::near(p.at(120, 180), kWhite));
    EXPECT_TRUE(PixelProbe::near(p.at(60, 180), kBlack));
}

TEST_F(RenderTest, ScreenshotOfTheFrameAskedForIsWritten) {
    ui.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera2D", "backgroundColor": "#336699"}]}]})");
    auto file = ui.test.dataDir() / "shot.png";
    ui.render->captureScreenshot(file, ui.render->framesRendered() + 3);
    ui.step(2);
    EXPECT_FALSE(std::filesystem::exists(file));
    ui.step();
    EXPECT_TRUE(ui.render->screenshotSaved());
    PixelProbe p(file);
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(PixelProbe::near(p.at(10, 10), Color::fromBytes(0x33, 0x66, 0x99)));
}

// A screenshot is saved only when all of it reached the file: a full device takes the open and
// the buffered writes, and fails only when the bytes are flushed.
TEST_F(RenderTest, AScreenshotThatCouldNotBeWrittenIsNotReportedSaved) {
    ui.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera2D", "backgroundColor": "#336699"}]}]})");
    const std::filesystem::path files[] = {"/dev/full", ui.test.dataDir() / "no-such-folder" / "shot.png",
                                           ui.test.dataDir()};
    for (const auto& file : files) {
        testing_support::LogCapture log;
        ui.render->captureScreenshot(file, ui.render->framesRendered() + 1);
        ui.step();
        EXPECT_FALSE(ui.render->screenshotSaved()) << file;
        EXPECT_TRUE(log.contains("Render: cannot save the screenshot '" + file.string() + "'", LogLevel::Error)) << file;
        EXPECT_FALSE(log.contains("saved the screenshot")) << file;
    }
}

TEST_F(RenderTest, AScaledNineSlicedPanelHasNoSeams) {
    // Mid-zoom a panel's slices fall on fractions of a pixel; each pair of neighbours must still
    // meet, leaving no background between them.
    ui.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera2D", "backgroundColor": "#000000"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [0.3, -0.7], "sizeDelta": [401, 301]},
                                       {"type": "Image", "sprite": "art/frame", "imageType": "Sliced"}]}]}]})");
    Transform& panel = GameObject::FindByName("Panel")->transform();
    for (float scale : {1.0f, 0.913f, 0.77f, 0.6371f, 0.45f, 0.333f, 1.117f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        panel.setLocalScale({scale, scale, 1});
        PixelProbe p = frame();
        ASSERT_TRUE(p.ok());
        // The screen rows and columns well inside the panel's outline.
        int halfW = int(200.5f * scale) - 2, halfH = int(150.5f * scale) - 2;
        int seams = 0;
        for (int y = 480 - halfH; y <= 480 + halfH; ++y)
            for (int x = 270 - halfW; x <= 270 + halfW; ++x)
                if (PixelProbe::near(p.at(x, y), kBlack, 0.2f)) ++seams;
        EXPECT_EQ(seams, 0);
    }
}

TEST(RenderLargeTest, ALargePictureTurnedOnATallScreenKeepsItsPicture) {
    // A gradient whose colour tells where in the picture a pixel came from.
    constexpr int kSide = 1000;
    testing_support::DisplayFixture ui(RenderBackendKind::Offscreen, 1080, 2340);
    testing_support::writeImage(ui.test.contentDir() / "art/glow.png", kSide, kSide, [](int x, int y) {
        return Color(float(x) / float(kSide - 1), float(y) / float(kSide - 1), 0);
    });
    ui.load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera2D", "backgroundColor": "#0000FF"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Glow", "components": [{"type": "RectTransform", "sizeDelta": [1000, 1000]},
                                      {"type": "Image", "sprite": "art/glow"}]}]}]})");
    for (float degrees : {0.0f, 17.0f, 45.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        GameObject::FindByName("Glow")->transform().setLocalRotation(degrees);
        ui.step();
        auto file = ui.test.dataDir() / "glow.png";
        ASSERT_TRUE(ui.render->backend().saveScreenshot(file));
        PixelProbe p(file);
        ASSERT_TRUE(p.ok());
        // Back from the screen into the picture (screen y up, picture rows down), away from its
        // edges, where the colour must be the gradient's.
        float turn = degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
        int wrong = 0, probed = 0;
        for (int y = 0; y < 2340; y += 7)
            for (int x = 0; x < 1080; x += 7) {
                float dx = float(x) + 0.5f - 540, dy = float(y) + 0.5f - 1170;
                float px = dx * c + dy * s + 500, py = 500 - (-dx * s + dy * c);
                if (px < 20 || py < 20 || px > kSide - 20 || py > kSide - 20) continue;
                ++probed;
                if (!PixelProbe::near(p.at(x, y), Color(px / (kSide - 1), py / (kSide - 1), 0))) ++wrong;
            }
        EXPECT_GT(probed, 5000);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
