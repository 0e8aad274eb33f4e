/*
 * Checks a boot screen whose bar width and text follow the progress of a load. Most tests replace
 * the real load with a manual operation, set its progress, step the clock and read the bar and the
 * text. One lets the screen load the main scene itself, and the last draws real pixels at two
 * screen sizes. The bar is 76.86 units wide at no progress and grows by 557.46 up to 634.32. Past
 * half way and after 5 seconds the percentage gives way to a countdown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../../engine/render/PixelProbe.h"
#include "OverlayFixture.h"
#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "game/ui/CanvasHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/ui/LoadingScreen.h"

using namespace engine;
using game::GameConstants;
using game::LoadingScreen;

namespace {

// A boot screen: a bar anchored at its left end, 40 high, and the text under it.
std::string bootScreen(bool withText) {
    // The path and the object it names are added or left out together, so without a text the
    // screen gets no progressText at all. Both pieces begin with a comma because they continue a
    // list.
    std::string text = withText ? R"(, "progressText": "Boot/Text")" : "";
    std::string textObject = withText ? R"(,
      {"name": "Text", "components": [{"type": "RectTransform", "anchoredPosition": [0, -80], "sizeDelta": [700, 60]},
                                     {"type": "Text", "text": "", "fontSize": 36}]})"
                                      : "";
    return R"({"objects": [{"name": "Boot", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [720, 1280]},
        {"type": "LoadingScreen", "progressBar": "Boot/Bar")" +
           text + R"(}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                     "anchoredPosition": [42, 0], "sizeDelta": [10, 40]},
                                    {"type": "Image", "color": "#FFCC33"}]})" +
           textObject + "]}]}";
}

// A headless engine with a boot screen that follows a load the test moves by hand.
struct BootRig {
    // The time-out is a static value that outlives the rig, so a test that changes it would
    // otherwise affect the ones after it.
    ~BootRig() { GameConstants::ResetToDefaults(); }

    // Puts a boot screen in place that follows a load the test moves by hand.
    LoadingScreen* place(bool withText = true) {
        // The operation is handed over before any frame runs. A screen without one starts its own
        // load in its first frame, which would take the progress out of the test's hands.
        ui.load(bootScreen(withText));
        LoadingScreen* screen = GameObject::FindByName("Boot")->GetComponent<LoadingScreen>();
        load = AsyncOperation::Manual();
        screen->loadOperation = load;
        return screen;
    }
    // Looks the object up afresh on each call and needs the Text child, so it is not for a rig
    // placed without a text.
    std::string text() { return GameObject::FindByName("Boot")->Find("Text")->GetComponent<Text>()->text; }
    RectTransform* bar() { return GameObject::FindByName("Boot")->Find("Bar")->GetComponent<RectTransform>(); }

    testing_support::OverlayFixture ui;
    std::shared_ptr<AsyncOperation> load;
};

const std::string kAsk = LoadingScreen::kNetworkMessage;

TEST(LoadingScreenTest, TheBarFollowsTheLoadAndTheTextTurnsIntoACountdownOncePastHalfWayAfterFiveSeconds) {
    struct Case {
        float progress;
        double seconds;
        int timeoutMs;
        const char* shows;
    };
    // The countdown shows the whole seconds of the time-out minus the elapsed time, rounded up and
    // never below 0. At 5.2 s of 15 that is 9.8, shown as 10s; at 14.2 s it is 0.8, shown as 1s.
    // With 8900 ms the time-out counts as 8, so 6.5 s leaves 1.5, shown as 2s; keeping the
    // fraction would give 3s.
    const Case cases[] = {
        {0.25f, 2.0, 15000, "25%"},
        {0.289f, 1.0, 15000, "28%"},  // cut toward zero, never rounded up
        {0.999f, 3.0, 15000, "99%"},
        {0.6f, 4.9, 15000, "60%"},     // past half way but not yet 5 s
        {0.5f, 10.0, 15000, "50%"},    // half way is not past it
        {0.4f, 30.0, 15000, "40%"},    // the countdown never shows below half way
        {0.6f, 5.2, 15000, "10s"},
        {0.6f, 14.2, 15000, "1s"},
        {0.6f, 20.0, 15000, "0s"},     // it stays at 0s: the boot screen has no time-out of its own
        {0.95f, 6.5, 8900, "2s"},      // the time-out counts in whole seconds: 8 - 6.5, rounded up
        {0.7f, 5.5, 0, "0s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " at " + std::to_string(c.seconds) + " s");
        // A new rig for each case, because elapsed adds up over the life of a screen and has to
        // start from zero.
        BootRig t;
        GameConstants::LoadingTimeoutMs = c.timeoutMs;
        LoadingScreen* screen = t.place();
        t.load->setManualProgress(c.progress);
        t.ui.seconds(c.seconds);
        std::string want = c.shows;
        // The table keeps only the changing end of the text. An s at the end marks a countdown,
        // which stands behind the network message; percentages stand alone.
        if (want.back() == 's') want = kAsk + want;
        EXPECT_EQ(t.text(), want);
        // At a progress of 0.25 this is 76.86 + 139.365 = 216.225. The height must stay at the 40
        // of the document.
        EXPECT_NEAR(t.bar()->sizeDelta.x, 76.86f + c.progress * 557.46f, 1e-3);
        EXPECT_FLOAT_EQ(t.bar()->sizeDelta.y, 40);
        EXPECT_NEAR(screen->elapsed, c.seconds, 1e-3);
    }
}

TEST(LoadingScreenTest, TheBarGrowsFromItsAnchoredEndAndTheCountdownFallsASecondAtATime) {
    BootRig t;
    auto& ui = t.ui;
    auto bar = [&] { return t.bar(); };
    auto text = [&] { return t.text(); };
    LoadingScreen* screen = t.place();
    auto& load = t.load;
    ui.step();
    EXPECT_EQ(text(), "0%");
    EXPECT_NEAR(bar()->sizeDelta.x, 76.86f, 1e-4);
    load->setManualProgress(0.25f);
    ui.step(2);  // laid out in the frame after the change
    // rect() is the result of the layout, unlike sizeDelta, which the screen writes directly;
    // hence the two steps after each change of progress.
    EXPECT_NEAR(bar()->rect().width, 216.225f, 1e-3);
    const float leftEdge = bar()->screenRect().x;
    load->setManualProgress(0.75f);
    ui.step(2);
    // The anchors and the pivot are at x = 0, so added width goes to the right. A centred pivot
    // would move this edge as the bar grows.
    EXPECT_FLOAT_EQ(bar()->screenRect().x, leftEdge);  // only the right end moves

    // Earlier steps already count as elapsed, so only the remainder is added. At 5.5 s, 9.5 s are
    // left, shown as 10s.
    ui.seconds(5.5 - screen->elapsed);
    EXPECT_EQ(text(), kAsk + "10s");
    std::string last = text();
    int changes = 0;
    // The text changes at 6, 7 and so on up to 15 s. Running on to 16 s also shows that nothing
    // changes after 0s.
    while (screen->elapsed < 16) {
        ui.step();
        if (text() != last) ++changes, last = text();
    }
    EXPECT_EQ(changes, 10);  // 9s ... 0s, one a second
    EXPECT_EQ(text(), kAsk + "0s");
}

TEST(LoadingScreenTest, WithoutATextTheBarStillMoves) {
    BootRig t;
    LoadingScreen* screen = t.place(false);
    // Past half way and past 5 seconds, so the screen reaches the countdown stage with no text to
    // write to; bar and elapsed time have to go on regardless.
    t.load->setManualProgress(0.6f);
    t.ui.seconds(6);
    EXPECT_NEAR(t.bar()->sizeDelta.x, 76.86f + 0.6f * 557.46f, 1e-3);
    EXPECT_GT(screen->elapsed, 5.9f);
    t.load->setManualProgress(1);
    // One step is enough here because sizeDelta is read, not the laid-out rectangle.
    t.ui.step();
    EXPECT_NEAR(t.bar()->sizeDelta.x, 634.32f, 1e-3);
}

TEST(LoadingScreenTest, TheBootScreenLoadsMainInTheBackgroundAndTheEngineSwitchesToIt) {
    BootRig t;
    auto& ui = t.ui;
    // Both scenes are written before the first is loaded, as the boot screen asks for Main in its
    // first frame.
    ui.test.writeContent("scenes/TestBoot.scene", bootScreen(true));
    ui.test.writeContent("scenes/Main.scene", R"({"objects": [{"name": "Home screen"}]})");
    SceneManager::LoadScene("TestBoot");
    ui.step();
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "TestBoot");
    LoadingScreen* screen = GameObject::FindByName("Boot")->GetComponent<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    ui.step();  // its first frame: the load begins
    ASSERT_NE(screen->loadOperation, nullptr);
    // This copy keeps the operation alive: the boot scene goes away with the switch, so screen
    // must not be used after the loop, while op can still be asked for its result.
    std::shared_ptr<AsyncOperation> op = screen->loadOperation;
    // With activation allowed the engine switches scenes by itself once the load is done, and the
    // test only has to step.
    EXPECT_TRUE(op->allowSceneActivation);
    // The bound of 600 frames makes a load that never finishes fail the next check instead of
    // hanging the run.
    for (int frame = 0; frame < 600 && SceneManager::GetActiveScene()->name() == "TestBoot"; ++frame) ui.step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_NE(GameObject::FindByName("Home screen"), nullptr);
    EXPECT_EQ(GameObject::FindByName("Boot"), nullptr);
}

// A boot screen as a scene would lay it out: a canvas fitted to the screen's aspect, its
// content in the safe area, the bar in a track under the title, the text under the bar.
const char* kFittedBoot = R"({"objects": [{"name": "Boot", "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "referenceResolution": [720, 1280]}, {"type": "CanvasScaleMatchModifier"}, {"type": "CanvasHelper"},
    {"type": "LoadingScreen", "progressBar": "Boot/SafeArea/Track/Bar", "progressText": "Boot/SafeArea/Text"}], "children": [
  {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "color": "#141028"}]},
  {"name": "SafeArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "color": "#221A44"}], "children": [
    {"name": "Title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 160], "sizeDelta": [640, 140]},
                                     {"type": "Text", "text": "Ivorak", "fontSize": 110, "color": "#FFD54A", "alignment": "MiddleCenter"}]},
    {"name": "Track", "components": [{"type": "RectTransform", "anchoredPosition": [0, -20], "sizeDelta": [650, 44]},
                                     {"type": "Image", "color": "#3A3360"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                      "anchoredPosition": [8, 0], "sizeDelta": [76.86, 28]},
                                     {"type": "Image", "color": "#FF7A3D"}]}]},
    {"name": "Text", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [680, 80]},
                                    {"type": "Text", "text": "0%", "fontSize": 30, "color": "#FFFFFF", "alignment": "MiddleCenter"}]}]}]}]})";

TEST(LoadingScreenTest, OnATallPhoneAndAWideWindowTheBarIsDrawnAsWideAsTheLoadInsideTheSafeArea) {
    struct Case {
        const char* name;
        int width, height;
        bool mobile;
        std::optional<Rect> safeArea;
    };
    const Case cases[] = {
        {"boot-tall", 1080, 2340, true, Rect(0, 100, 1080, 2140)},
        {"boot-wide", 1920, 1080, false, std::nullopt},
    };
    testing_support::TempDir shots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper keeps state between runs, so it is reset before each screen size, and again
        // at the end for later tests.
        game::CanvasHelper::ResetRunState();
        testing_support::DisplayFixture ui(RenderBackendKind::Offscreen, c.width, c.height);
        // The document names game components, so they are registered before it is loaded.
        game::RegisterGameComponents();
        Application::setMobilePlatform(c.mobile);
        // The tall case leaves 100 pixels free at each end of its 2340; the wide one passes no
        // area of its own.
        Screen::setSafeArea(c.safeArea);
        ui.load(kFittedBoot);
        auto* screen = GameObject::FindByName("Boot")->GetComponent<LoadingScreen>();
        auto load = AsyncOperation::Manual();
        screen->loadOperation = load;
        load->setManualProgress(0.6f);
        // Six seconds in quarter-second frames: every frame is drawn in software at the full
        // size of the screen, and only the last one is looked at.
        ui.test.frames(24, 0.25);

        std::filesystem::path file = shots.path() / (std::string(c.name) + ".png");
        // A directory named in the environment takes the pictures instead of the temporary one, so
        // they can be looked at after a run.
        if (const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR"); dir && *dir)
            file = std::filesystem::path(dir) / (std::string(c.name) + ".png");
        // The capture is requested for the frame about to be drawn, so it has to be set before the
        // step that draws it; the file can be read only after that.
        ui.render->captureScreenshot(file, ui.render->framesRendered() + 1);
        ui.step();
        ASSERT_TRUE(ui.render->screenshotSaved());
        testing_support::PixelProbe pixels(file);
        ASSERT_TRUE(pixels.ok());

        const Rect bar = GameObject::FindByPath("Boot/SafeArea/Track/Bar")->GetComponent<RectTransform>()->screenRect();
        const Rect safe = Screen::safeArea();
        EXPECT_GE(bar.y, safe.y);
        EXPECT_LE(bar.yMax(), safe.yMax());
        // The bar is 28 units high in the document, so its height in pixels gives the scale of the
        // canvas. At a progress of 0.6 the width must be 411.336 units times that scale, whatever
        // the screen's shape.
        const float scale = bar.height / 28;
        EXPECT_NEAR(bar.width, (76.86f + 0.6f * 557.46f) * scale, 0.5f);
        const int midY = int(bar.center().y);
        const Color orange = Color::fromBytes(0xFF, 0x7A, 0x3D, 0xFF), track = Color::fromBytes(0x3A, 0x33, 0x60, 0xFF);
        // The probes lie a few pixels off the ends, since a pixel right on an edge may mix two
        // colours. Two points inside the bar must be its orange, and one just past its right end
        // must be the track behind it.
        EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(int(bar.x + 4), midY), orange));
        EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(int(bar.xMax() - 4), midY), orange));
        EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(int(bar.xMax() + 6), midY), track));
        // After 6 seconds and one more step about 8.98 of 15 seconds are left, which rounds up to
        // 9s.
        EXPECT_EQ(GameObject::FindByPath("Boot/SafeArea/Text")->GetComponent<Text>()->text, kAsk + "9s");
        Application::setMobilePlatform(false);
        game::CanvasHelper::ResetRunState();
    }
}

}  // namespace
