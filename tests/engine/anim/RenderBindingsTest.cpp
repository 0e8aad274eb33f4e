/*
 * Checks on real components and rendered pixels that animation clips and particle effects reach
 * what is drawn. The fixture runs the engine with an offscreen backend and writes small one-colour
 * images, so a pixel's colour tells which sprite or tint produced it. The first test reads the
 * animated fields of sprites and interface elements directly. The others step the engine, save a
 * screenshot and probe chosen points, since a change shows up in the picture only after a frame
 * has been drawn.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../render/PixelProbe.h"
#include "../ui/UiFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing_support::PixelProbe;

namespace {

class RenderBindingsTest : public ::testing::Test {
protected:
    // The display fixture is built first because it provides the content folder; the images must
    // be there before a scene that names them is loaded.
    RenderBindingsTest() : ui(RenderBackendKind::Offscreen) {
        registerAnimComponents();
        auto dir = ui.test.contentDir() / "fx";
        testing_support::writeImage(dir / "a.png", 4, 4, [](int, int) { return Color(1, 0, 0); });
        testing_support::writeImage(dir / "b.png", 4, 4, [](int, int) { return Color(0, 0, 1); });
        testing_support::writeImage(dir / "white.png", 4, 4, [](int, int) { return Color(1, 1, 1); });
    }
    Animator* animate(GameObject* o, const char* clip) {
        // The controller is built straight from the parsed text, so no file is written and the
        // clip can differ for each call.
        auto data = nlohmann::json::parse(std::string(R"({"states": [{"name": "A", "clip": )") + clip + "}]}");
        auto* a = o->AddComponent<Animator>();
        a->setController(AnimatorController::fromJson(data, "test", "test"));
        return a;
    }
    testing_support::DisplayFixture ui;
};

// An "alpha" curve goes to the CanvasGroup where the object has one, as Panel does, and otherwise
// to the drawable's own colour, as on Label. Naming a component, as the color.g curve does with
// Image, picks the target directly.
TEST_F(RenderBindingsTest, ClipsColourFadeAndFlipFramesOnTheEnginesDrawables) {
    ui.load(R"({"objects": [{"name": "Stage", "children": [
        {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "fx/a"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Image"}]},
          {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "GO"}]}]}]}]})");
    GameObject* stage = GameObject::FindByName("Stage");
    animate(stage, R"({"length": 1, "frameRate": 2, "curves": [
        {"path": "Body", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0, 1, 1, 1]]},
        {"path": "Canvas/Panel", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Canvas/Panel", "component": "Image", "property": "color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Canvas/Label", "property": "alpha", "keys": [[0, 1], [1, 0.5]]}],
      "sprites": [{"path": "Body", "frames": ["fx/a", "fx/b"]}, {"path": "Canvas/Panel", "frames": ["fx/b", "fx/a"]}]})");
    // At 2 sprite frames a second the second image appears at 0.5 s, so Body changes from a to b
    // and Panel from b to a. The tolerance of 0.02 leaves room for one frame, which moves the
    // curves by 1/60.
    ui.step(31);  // 0.5 s into the clip
    auto* body = stage->Find("Body")->GetComponent<SpriteRenderer>();
    GameObject* panel = stage->Find("Canvas/Panel");
    EXPECT_NEAR(body->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(panel->GetComponent<CanvasGroup>()->alpha, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, 1);  // the group takes the alpha
    EXPECT_NEAR(panel->GetComponent<Image>()->color.g, 0.5f, 0.02f);
    // Halfway between the keys 1 and 0.5.
    EXPECT_NEAR(stage->Find("Canvas/Label")->GetComponent<Text>()->color.a, 0.75f, 0.02f);
    ASSERT_TRUE(body->sprite);
    EXPECT_EQ(body->sprite->name, Sprite::Find("fx/b")->name);
    EXPECT_EQ(panel->GetComponent<Image>()->sprite, Sprite::Find("fx/a"));
}

TEST_F(RenderBindingsTest, ParticlesAreDrawnAsSpritesInTheirColour) {
    ui.load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "backgroundColor": "#000000"}]},
      {"name": "Touch", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false,
         "rateOverTime": 0, "startSpeed": 0, "startSize": 2, "startLifetime": 1, "sprite": "fx/white",
         "simulateInWorldSpace": true}]}]})");
    auto* ps = GameObject::FindByName("Touch")->GetComponent<ParticleSystem>();
    ui.step();
    // Steps once before saving so that the picture includes whatever the test has just changed.
    auto shot = [&] {
        ui.step();
        auto file = ui.test.dataDir() / "particles.png";
        // ASSERT_TRUE returns without a value and so cannot be used in a lambda that returns a
        // probe.
        EXPECT_TRUE(ui.render->backend().saveScreenshot(file));
        return PixelProbe(file);
    };
    PixelProbe before = shot();
    EXPECT_TRUE(PixelProbe::near(before.at(270, 480), Color(0, 0, 0)));
    ps->startColor = Color(1, 0, 0);  // a lane's colour, set at run time
    ps->Emit(1);
    ps->startColor = Color(0, 1, 0);
    // The particles are simulated in world space, so the first stays at the origin when the object
    // moves. The second is centred 2.5 * 96 = 240 pixels to the right of 270, at x 510.
    ps->gameObject()->transform().setPosition({2.5f, 0, 0});
    ps->Emit(1);
    PixelProbe after = shot();
    ASSERT_TRUE(after.ok());
    // 96 pixels a world unit: 2 units wide, the first covers x 174..366, the second 414..606.
    EXPECT_TRUE(PixelProbe::near(after.at(200, 480), Color(1, 0, 0)));
    EXPECT_TRUE(PixelProbe::near(after.at(300, 550), Color(1, 0, 0)));
    // Between the two squares, which end at 366 and begin at 414, the background must show.
    EXPECT_TRUE(PixelProbe::near(after.at(390, 480), Color(0, 0, 0)));
    EXPECT_TRUE(PixelProbe::near(after.at(450, 480), Color(0, 1, 0)));
}

// A burst takes its place among the sprites by layer and order: behind a character standing
// in front of it, over the scenery behind it.
TEST_F(RenderBindingsTest, ParticlesSortAmongTheSpritesByLayerAndOrder) {
    // Four pixels at 4 pixels a unit make the sprite 1 unit wide, or 96 pixels on screen: x 222 to
    // 318. The particle is 2 units wide and covers x 174 to 366.
    testing_support::writeImage(ui.test.contentDir() / "fx" / "unit.png", 4, 4, [](int, int) { return Color(0, 0, 1); });
    ui.test.writeContent("fx/unit.json", R"({"pixelsPerUnit": 4})");
    ui.load(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "backgroundColor": "#000000"}]},
      {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "fx/unit", "sortingOrder": 5}]},
      {"name": "Burst", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false,
         "rateOverTime": 0, "startSpeed": 0, "startSize": 2, "startLifetime": 10, "sprite": "fx/a"}]}]})");
    auto* ps = GameObject::FindByName("Burst")->GetComponent<ParticleSystem>();
    auto* sprite = GameObject::FindByName("Sprite")->GetComponent<SpriteRenderer>();
    // One particle serves all the cases; its lifetime of 10 s far outlasts the four frames drawn.
    ps->Emit(1);
    struct Case {
        int particleLayer, particleOrder;
        Color centre;
    };
    const Color red(1, 0, 0), blue(0, 0, 1);
    // In a tie the one enabled later draws over: the sprite came first.
    const Case cases[] = {{0, 4, blue}, {0, 6, red}, {1, -100, red}, {0, 5, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.particleLayer << " order " << c.particleOrder);
        // Changed after the particle was emitted, so the new values must apply to particles that
        // already exist.
        ps->sortingLayer = c.particleLayer;
        ps->sortingOrder = c.particleOrder;
        ui.step();
        auto file = ui.test.dataDir() / "sorted.png";
        ASSERT_TRUE(ui.render->backend().saveScreenshot(file));
        PixelProbe shot(file);
        ASSERT_TRUE(shot.ok());
        // The sprite is 1 unit wide at the centre; the particle 2 units, out to either side.
        EXPECT_TRUE(PixelProbe::near(shot.at(270, 480), c.centre));
        // This point lies outside the sprite, so red here shows that the particle was drawn even
        // where the sprite hides its middle.
        EXPECT_TRUE(PixelProbe::near(shot.at(190, 480), red));
    }
    EXPECT_EQ(sprite->sortingOrder, 5);
}

}  // namespace
