/*
 * Checks the loading overlay: one shared instance made on demand from a template, a percentage
 * that climbs while it waits, and a hide that takes effect a fifth of a second after EndLoading.
 * Most tests call StartLoading, run frames, call EndLoading, and read the state through panelsOn()
 * and shown(). Since StartLoading calls off a pending hide, the order and spacing of these calls
 * matter, and the frame counts are chosen to fall just before or after the 0.2 s mark. The last
 * test draws offscreen and probes pixels of a screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/render/PixelProbe.h"
#include "OverlayFixture.h"
#include "TempDir.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/SceneLoading.h"

using namespace engine;
using game::SceneLoading;

namespace {

// A missing panel counts as switched off. The expectation inside means that every call also checks
// that the two panels agree, whatever the caller is testing.
bool panelsOn(const SceneLoading& overlay) {
    bool bg = overlay.bg && overlay.bg->activeSelf();
    bool content = overlay.content && overlay.content->activeSelf();
    EXPECT_EQ(bg, content) << "the two panels switch together";
    return bg && content;
}
// "(none)" equals no percentage, so an overlay without its text fails the comparison instead of
// dereferencing null.
std::string shown(const SceneLoading& overlay) { return overlay.loadingText ? overlay.loadingText->text : "(none)"; }

// A panel overlay placed in a scene, its panels off as a scene would build it.
std::string placed(const std::string& name) {
    // The raw string is broken at each use of the name, so the paths start at this overlay's own
    // root: "First" gives First/Content/Text. Two overlays can then be loaded without finding each
    // other's panels.
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Canvas"},
        {"type": "SceneLoading", "loadingText": ")" + name + R"(/Content/Text", "bg": ")" + name + R"(/Bg", "content": ")" + name +
           R"(/Content"}], "children": [
      {"name": "Bg", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Content", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]}]}]})";
}

class SceneLoadingTest : public ::testing::Test {
protected:
    testing_support::OverlayFixture ui;
};

TEST_F(SceneLoadingTest, InstanceComesFromTheTemplateHiddenAndLastsAcrossScenes) {
    SceneLoading* overlay = SceneLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->bg);
    ASSERT_TRUE(overlay->content);
    ASSERT_TRUE(overlay->loadingText);
    EXPECT_NE(overlay->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(SceneLoading::Instance(), overlay);
    // 0.25 s is 15 frames, past the 0.2 s delay of the hide that Instance begins on a new overlay.
    ui.seconds(0.25);
    EXPECT_FALSE(panelsOn(*overlay));
    EXPECT_EQ(shown(*overlay), "100%");

    ui.test.writeContent("scenes/PanelsElsewhere.scene", R"({"objects": [{"name": "Other screen"}]})");
    SceneManager::LoadScene("PanelsElsewhere");
    // The name is asserted after these frames, so the overlay is known to be looked up with the
    // new scene active.
    ui.step(2);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "PanelsElsewhere");
    EXPECT_EQ(SceneLoading::Current(), overlay);
    EXPECT_EQ(SceneLoading::Instance(), overlay);
}

// 600 frames are 10 s. The figure may pause but not fall, and it must stop at 99, because only
// EndLoading brings it to 100.
TEST_F(SceneLoadingTest, StartLoadingShowsBothPanelsFromZeroAndTheFigureOnlyClimbsToNinetyNine) {
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->StartLoading();  // in its creation frame: the hide Instance began must not win
    EXPECT_TRUE(panelsOn(*overlay));
    EXPECT_EQ(shown(*overlay), "0%");
    int last = 0;
    bool rose = false;
    for (int frame = 0; frame < 600; ++frame) {
        ui.step();
        ASSERT_TRUE(panelsOn(*overlay)) << "frame " << frame;
        EXPECT_GE(overlay->percent, last);
        EXPECT_LE(overlay->percent, 99);
        EXPECT_EQ(shown(*overlay), std::to_string(overlay->percent) + "%");
        // Remembers any rise, since the comparison with the previous value alone would also accept
        // a figure that never moved.
        rose = rose || overlay->percent > last;
        last = overlay->percent;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(last, 99);
}

TEST_F(SceneLoadingTest, EndLoadingReadsAHundredFromTheNextFrameAndSwitchesThePanelsOffAFifthOfASecondLater) {
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->StartLoading();
    ui.seconds(0.5);
    // The figure must still be below 100 here, or the later 100% could not be credited to
    // EndLoading.
    ASSERT_LT(overlay->percent, 100);
    const std::string before = shown(*overlay);
    overlay->EndLoading();
    EXPECT_EQ(shown(*overlay), before) << "the text changes with the next frame";
    ui.step();
    EXPECT_EQ(shown(*overlay), "100%");
    ui.step(10);  // 11 frames: 0.183 s
    EXPECT_TRUE(panelsOn(*overlay));
    // Two more frames make 13, or 0.217 s, just past the delay.
    ui.step(2);
    EXPECT_FALSE(panelsOn(*overlay));
    ui.seconds(1);
    EXPECT_EQ(shown(*overlay), "100%");
    EXPECT_EQ(SceneLoading::Current(), overlay) << "the overlay stays alive, hidden";

    // Shown again, it counts from 0 anew.
    overlay->StartLoading();
    EXPECT_TRUE(panelsOn(*overlay));
    EXPECT_EQ(shown(*overlay), "0%");
}

TEST_F(SceneLoadingTest, AStartLoadingSoonAfterAHideStaysShownAndASecondHideDoesNotPutTheFirstOff) {
    SceneLoading* overlay = SceneLoading::Instance();
    overlay->StartLoading();
    ui.seconds(0.5);
    overlay->EndLoading();
    // 0.1 s is half the hide delay, so the first hide is still pending when StartLoading comes.
    // The 0.5 s after it would have been ample for that hide to strike.
    ui.seconds(0.1);
    overlay->StartLoading();
    ui.seconds(0.5);
    EXPECT_TRUE(panelsOn(*overlay)) << "the earlier hide was called off";
    EXPECT_LT(overlay->percent, 100);

    // Two hides 0.1 s apart: the panels go off 0.2 s after the first.
    overlay->EndLoading();
    ui.seconds(0.1);
    // If this call started the delay afresh, the panels would stay until 0.3 s, which is frame 18.
    // The check comes at frame 6 + 7 = 13, so only the first hide can have switched them off.
    overlay->EndLoading();
    ui.step(7);  // 0.217 s after the first
    EXPECT_FALSE(panelsOn(*overlay));
}

TEST_F(SceneLoadingTest, ASecondOverlayLivesBesideTheFirstWithoutBecomingTheInstance) {
    // The order of the two loads matters: First exists before Second and so becomes the instance.
    ui.load(placed("First"));
    ui.load(placed("Second"));
    ui.step();
    auto* first = GameObject::FindByName("First")->GetComponent<SceneLoading>();
    auto* second = GameObject::FindByName("Second")->GetComponent<SceneLoading>();
    EXPECT_EQ(SceneLoading::Current(), first);
    EXPECT_EQ(SceneLoading::Instance(), first) << "a placed overlay is the instance; none is made";
    ui.seconds(1);
    // The second overlay is not destroyed as a duplicate; it goes on living with its own figure
    // and panels.
    ASSERT_TRUE(GameObject::FindByName("Second"));
    // Its figure climbs while its panels are off.
    EXPECT_GT(second->percent, 0);
    EXPECT_FALSE(panelsOn(*second));

    second->StartLoading();
    EXPECT_TRUE(panelsOn(*second));
    EXPECT_FALSE(panelsOn(*first));
    second->EndLoading();
    ui.seconds(0.25);
    EXPECT_FALSE(panelsOn(*second));

    // The instance gone, a later Instance makes a fresh one from the template.
    GameObject::Destroy(first->gameObject());
    // The frame lets the destruction take effect before Instance is asked again.
    ui.step();
    SceneLoading* made = SceneLoading::Instance();
    // The surviving placed overlay is not promoted when the instance goes; a new one is made
    // beside it.
    EXPECT_NE(made, second);
    EXPECT_EQ(made->gameObject()->name(), "SceneLoadingCanvas");
}

// A white image fills the screen below the overlay, so a dark pixel near a corner can only mean
// that the panel covers it.
TEST(SceneLoadingLookTest, TheTemplateCoversTheWholeScreenWithTheFigureInTheMiddle) {
    testing_support::OverlayFixture ui(RenderBackendKind::Offscreen);
    ui.load(R"({"objects": [{"name": "Screen", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "color": "#FFFFFF"}]}]}]})");
    SceneLoading::Instance()->StartLoading();
    ui.seconds(0.5);
    testing_support::TempDir shots;
    std::filesystem::path file = shots.path() / "scene-loading.png";
    // The directory from the environment is used only when set and not empty. Otherwise the
    // picture goes to the temporary directory.
    if (const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR"); dir && *dir) file = std::filesystem::path(dir) / "scene-loading.png";
    // Asks for the frame about to be drawn, so the request has to come before the step below.
    ui.render->captureScreenshot(file, ui.render->framesRendered() + 1);
    ui.step();
    ASSERT_TRUE(ui.render->screenshotSaved());
    testing_support::PixelProbe pixels(file);
    ASSERT_TRUE(pixels.ok());
    // The screen under it barely shows through at the corners; the figure is white on the panel.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{537, 957}, std::pair{2, 957}})
        EXPECT_LT(pixels.at(x, y).r, 0.2f) << x << ", " << y;
    bool white = false;
    // Scans a stretch of the middle row and stops at the first white pixel. A single probe could
    // fall in a gap between or inside the digits.
    for (int x = 200; x < 340 && !white; ++x) white = testing_support::PixelProbe::near(pixels.at(x, 480), Color::white(), 0.1f);
    EXPECT_TRUE(white) << "the percentage is drawn in the middle";
}

}  // namespace
