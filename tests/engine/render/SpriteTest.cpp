#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "LogCapture.h"
#include "PixelProbe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        testing_support::writeImage(ui.test.contentDir() / "chars/bf.png", 8, 4, [](int x, int) {
            return x < 4 ? Color(1, 0, 0) : Color(0, 0, 1);
        });
        ui.test.writeContent("chars/bf.json", R"({"pixelsPerUnit": 4, "pivot": [0.5, 0], "frames": [
            {"name": "idle", "rect": [0, 0, 4, 4]},
            {"name": "sing", "rect": [4, 0, 4, 4], "pivot": [0, 1], "border": [1, 1, 1, 1]},
            {"name": "broken", "rect": [6, 0, 4, 4]}]})");
        testing_support::writeImage(ui.test.contentDir() / "ui/dot.png", 3, 3, [](int, int) { return Color(1, 1, 1); });
    }
    testing_support::DisplayFixture ui;
};

TEST_F(SpriteTest, SheetFramesAndWholeImagesLoadByPath) {
    testing_support::LogCapture log;
    auto sing = Sprite::Find("chars/bf/sing");
    ASSERT_TRUE(sing);
    EXPECT_EQ(sing->rect, Rect(4, 0, 4, 4));
    EXPECT_EQ(sing->pivot, Vector2(0, 1));          // its own pivot
    EXPECT_EQ(sing->border, (SpriteBorder{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(sing->pixelsPerUnit, 4);          // the sheet's
    EXPECT_EQ(Sprite::Find("chars/bf/idle")->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(Sprite::Find("chars/bf/idle")->texture, sing->texture);  // one texture for the sheet
    // A frame that reaches past the image is refused, and so is a frame that is not there.
    EXPECT_FALSE(Sprite::Find("chars/bf/broken"));
    EXPECT_TRUE(log.contains("outside the image", LogLevel::Error));
    EXPECT_FALSE(Sprite::Find("chars/bf/dance"));
    // A whole image with no settings file: centred pivot, 100 pixels a unit.
    auto dot = Sprite::Find("ui/dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->rect, Rect(0, 0, 3, 3));
    EXPECT_EQ(dot->pivot, Vector2(0.5f, 0.5f));
    EXPECT_FALSE(Sprite::Find("../secret"));  // paths stay inside the content
}

TEST_F(SpriteTest, SceneDataNamesSheetFramesAndBoundsUseThePivot) {
    ui.load(R"({"objects": [{"name": "Boyfriend", "position": [2, 1, 0], "scale": [2, 2, 1],
        "components": [{"type": "SpriteRenderer", "sprite": "chars/bf/idle", "color": "#FFFFFF80"}]}]})");
    auto* r = GameObject::FindByName("Boyfriend")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->name, "idle");
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-4);
    // 1 unit square, pivot at the bottom middle, scaled by 2 at (2, 1): x 1..3, y 1..3.
    Bounds b = r->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-5);
    EXPECT_NEAR(b.min().y, 1, 1e-5);
    EXPECT_NEAR(b.max().x, 3, 1e-5);
    EXPECT_NEAR(b.max().y, 3, 1e-5);
}

}  // namespace
