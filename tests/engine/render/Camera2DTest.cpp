/*
 * Checks that Camera2D converts between screen pixels and world units consistently, and that
 * scripted taps use the same conversion. The first test pins the mapping to known points and then
 * makes round trips in both directions; the second sends a world point through the input script
 * and reads it back from the touch.
 */
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"

using namespace engine;

namespace {

TEST(Camera2DTest, ScreenToWorldAndWorldToScreenUndoEachOther) {
    struct Case {
        int width, height;
        Vector3 eye;
        float size;
    };
    const Case cases[] = {{540, 960, {0, 0, -10}, 5}, {1080, 2340, {3.5f, -2, -10}, 7.25f}, {1920, 1080, {-40, 12, 0}, 2}};
    // Some points lie outside the smaller screens, such as x 1079 on a width of 540, so the
    // conversion must not clamp to the screen.
    const Vector3 screenPoints[] = {{0, 0, 0}, {270, 480, 10}, {13.5f, 900.25f, 0}, {1079, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << c.size);
        testing_support::DisplayFixture ui(RenderBackendKind::Null, c.width, c.height);
        GameObject* object = GameObject::Create("Camera");
        object->transform().setPosition(c.eye);
        auto* camera = object->AddComponent<Camera2D>();
        camera->orthographicSize = c.size;
        // Known points: the centre of the screen is the eye; the top right corner is half a
        // view away in both directions.
        Vector3 centre = camera->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
        EXPECT_NEAR(centre.x, c.eye.x, 1e-4);
        EXPECT_NEAR(centre.y, c.eye.y, 1e-4);
        Vector3 corner = camera->ScreenToWorldPoint({float(c.width), float(c.height), 0});
        // orthographicSize is half the height of the view, and the width follows from the aspect
        // ratio. At 540x960 and size 5 the corner is 2.8125 units right of the eye and 5 above it.
        EXPECT_NEAR(corner.x - c.eye.x, c.size * float(c.width) / float(c.height), 1e-3);
        EXPECT_NEAR(corner.y - c.eye.y, c.size, 1e-4);
        for (Vector3 s : screenPoints) {
            Vector3 world = camera->ScreenToWorldPoint(s);
            Vector3 back = camera->WorldToScreenPoint(world);
            // Looser than the world checks because the way back magnifies rounding: at 1920x1080
            // and size 2, one unit is 270 pixels.
            EXPECT_NEAR(back.x, s.x, 1e-2);
            EXPECT_NEAR(back.y, s.y, 1e-2);
            EXPECT_NEAR(back.z, s.z, 1e-4);
            // And the other way: a world point seen on screen and read back.
            Vector3 w{world.y, world.x, 1};
            // Depth is left out of this comparison; only x and y are checked.
            Vector3 again = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
            EXPECT_NEAR(again.x, w.x, 1e-3);
            EXPECT_NEAR(again.y, w.y, 1e-3);
        }
    }
}

TEST(Camera2DTest, ScriptedTapAtAWorldPointLandsThereThroughTheMainCamera) {
    testing_support::DisplayFixture ui;
    GameObject* object = GameObject::Create("Camera");
    object->transform().setPosition({2, 1, -10});
    auto* camera = object->AddComponent<Camera2D>();
    ui.step();
    // The point is away from the eye at (2, 1), so a conversion that ignored the camera's position
    // would miss it. The touch is read only after the next step.
    ui.input().tapWorld({3.25f, -1.5f, 0});
    ui.step();
    ASSERT_EQ(Input::touchCount(), 1);
    Vector3 at = camera->ScreenToWorldPoint(Vector3(Input::GetTouch(0).position));
    EXPECT_NEAR(at.x, 3.25f, 1e-3);
    EXPECT_NEAR(at.y, -1.5f, 1e-3);
}

}  // namespace
