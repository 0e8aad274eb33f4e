#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include "../render/PixelProbe.h"
#include "LogCapture.h"
#include "UiFixture.h"

using namespace engine;
using testing_support::PixelProbe;

namespace {

// A 2 x 2 texture (rows from the top: red, green; blue, white) drawn over a 200 x 200 box in
// the middle of the 540 x 960 screen keeps its corners where the picture has them.
TEST(RawImageTest, TheWholeTextureCoversItsRectangleTheRightWayUp) {
    testing_support::DisplayFixture ui(RenderBackendKind::Offscreen);
    testing_support::LogCapture log;
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Picture", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "RawImage"}]}]}]})");
    auto* raw = GameObject::FindByName("Canvas")->Find("Picture")->GetComponent<RawImage>();
    ASSERT_NE(raw, nullptr) << ::testing::PrintToString(log.lines());
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    raw->texture = std::make_shared<Texture>(2, 2, rgba);
    ui.step();
    auto file = ui.test.dataDir() / "frame.png";
    ui.render->backend().saveScreenshot(file);
    PixelProbe p(file);
    // The box spans x 170..370 and y 380..580 from the bottom.
    EXPECT_TRUE(PixelProbe::near(p.at(200, 550), Color(1, 0, 0, 1)));   // upper left
    EXPECT_TRUE(PixelProbe::near(p.at(340, 550), Color(0, 1, 0, 1)));   // upper right
    EXPECT_TRUE(PixelProbe::near(p.at(200, 410), Color(0, 0, 1, 1)));   // lower left
    EXPECT_TRUE(PixelProbe::near(p.at(340, 410), Color(1, 1, 1, 1)));   // lower right
    EXPECT_TRUE(PixelProbe::near(p.at(100, 480), Color(0, 0, 0, 1)));   // outside: the clear colour
}

}  // namespace
