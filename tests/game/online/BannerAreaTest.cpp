/*
 * Checks that BannerArea lifts the rectangles it lists to the top of the ad banner and lets them
 * down when the banner goes. The link between ads and layout is one static, bannerRatio: most
 * tests write it by hand, step a frame and compare the rectangles, while the last two let the ads
 * manager write it. The ratio outlives a test, so it is put back to 0 around them. The final test
 * also draws the screen and reads pixels from a screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/render/PixelProbe.h"
#include "../../engine/ui/UiFixture.h"
#include "AdsTestRig.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/online/AdsManager.h"
#include "game/online/BannerArea.h"
#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/HouseSecondaryAds.h"
#include "sdk/ads/UiAdPresenter.h"
#include "sdk/analytics/ScriptedAnalytics.h"

using namespace engine;
using game::BannerArea;

namespace {

// Banner height over screen width. On a canvas 720 units wide it gives 720 * 168 / 1080 = 112
// units, which at 1.5 pixels a unit is 168 pixels again.
constexpr float kBanner1080x168 = 168.0f / 1080.0f;

// A screen made for 720 x 1280, fitted to the width: on a 1080 x 1920 phone one unit is 1.5
// pixels and the canvas is 720 units wide. The area comes first in the scene (it must end up
// drawn last); it raises the content panel, which fills the screen, and a footer held 30 units
// in from each side.
std::string screen(float areaY, const std::string& canvas = "Canvas") {
    // Content starts with its bottom edge at 40 and its top edge at 0: it is 40 shorter than the
    // screen and its centre is 20 up. Footer runs from 40 to 240. The canvas name also goes into
    // the pushedRects paths, so two copies with different names can be loaded together without
    // moving each other's rectangles.
    return R"({"objects": [{"name": ")" + canvas + R"(", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0}], "children": [
      {"name": "Area", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, )" +
           std::to_string(areaY) + R"(], "sizeDelta": [0, 50]},
        {"type": "BannerArea", "pushedRects": [")" + canvas + R"(/Content", ")" + canvas + R"(/Footer"]}]},
      {"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -40], "anchoredPosition": [0, 20]}]},
      {"name": "Footer", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 40],
         "sizeDelta": [-60, 200]}]}]}]})";
}

// The path has to name an object that is already loaded and has a RectTransform, since neither
// lookup is checked.
RectTransform* rectOf(const std::string& path) { return GameObject::FindByPath(path)->GetComponent<RectTransform>(); }

// A phone screen with the game's components and no banner published yet.
struct BannerRig {
    BannerRig() {
        // Has to come before a test loads a screen, because the scene text names the BannerArea
        // component.
        game::RegisterGameComponents();
        BannerArea::bannerRatio = 0;
    }
    ~BannerRig() { BannerArea::bannerRatio = 0; }
    // The Null backend is enough here, as the tests on this rig compare layout numbers and never
    // read pixels.
    testing_support::DisplayFixture ui{RenderBackendKind::Null, 1080, 1920};
};

// The area's height and the bottom edges of the two raised rectangles, in canvas units.
void expectRaisedTo(float height, float areaY, const std::string& canvas = "Canvas") {
    // The area's bottom stays at areaY and its top meets the banner's top, so its own height is
    // the difference: 112 - 10 = 102 for an area set 10 up.
    EXPECT_NEAR(rectOf(canvas + "/Area")->sizeDelta.y, height - areaY, 1e-3);
    EXPECT_NEAR(rectOf(canvas + "/Content")->offsetMin().y, height, 1e-3);
    EXPECT_NEAR(rectOf(canvas + "/Footer")->offsetMin().y, height, 1e-3);
    EXPECT_NEAR(rectOf(canvas + "/Content")->offsetMin().x, 0, 1e-4) << "the sides stay";
    EXPECT_NEAR(rectOf(canvas + "/Footer")->offsetMin().x, 30, 1e-4);
    EXPECT_NEAR(rectOf(canvas + "/Content")->offsetMax().y, 0, 1e-3) << "the top edges stay";
    // Only the bottom edge moves, so the rectangle shrinks instead of sliding: at 112 the footer
    // keeps its top at 240 and is 128 units high instead of 200.
    EXPECT_NEAR(rectOf(canvas + "/Footer")->offsetMax().y, 240, 1e-3);
}

// A ratio of 0 has to be applied on the first frame like any other: with no banner the content's
// bottom still goes from 40 down to 0.
TEST(BannerAreaTest, TheFirstFrameAppliesWhateverRatioIsPublished) {
    struct Case {
        const char* name;
        float ratio;
        float areaY;
        float height;  // of the banner in canvas units
    };
    const Case cases[] = {
        {"no banner", 0, 0, 0},
        {"no banner, area set 10 up", 0, 10, 0},  // own height -10: its top stays at the screen's bottom
        {"1080 x 168 banner", kBanner1080x168, 0, 112},
        {"1080 x 168 banner, area set 10 up", kBanner1080x168, 10, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the first frame of a fresh area is what is being
        // tested. The rig sets the ratio to 0, so the case's own ratio must be written after it.
        BannerRig rig;
        auto& display = rig.ui;
        BannerArea::bannerRatio = c.ratio;
        display.load(screen(c.areaY));
        EXPECT_NEAR(rectOf("Canvas/Content")->offsetMin().y, 40, 1e-4) << "nothing before the first frame";
        display.step();
        expectRaisedTo(c.height, c.areaY);
        // Compared exactly, as the area should keep the very value it was given.
        EXPECT_EQ(BannerArea::Instance->appliedRatio, c.ratio);
        display.step();  // laid out: on screen the content starts at the banner's top
        EXPECT_NEAR(rectOf("Canvas/Content")->screenRect().y, c.height * 1.5f, 1e-2);
        // Only an area at the bottom edge is as high as the banner; one set 10 up is 10 units
        // lower in height.
        if (c.areaY == 0) {
            EXPECT_NEAR(rectOf("Canvas/Area")->screenRect().height, c.height * 1.5f, 1e-2);
        }
    }
}

TEST(BannerAreaTest, TheAreaFollowsTheBannerShownAndHiddenAndDrawsAboveItsSiblings) {
    BannerRig rig;
    auto& ui = rig.ui;
    ui.load(screen(0));
    ui.step();
    GameObject* area = GameObject::FindByPath("Canvas/Area");
    // The area is the first child in the scene text, so being last here means that it was moved,
    // and later siblings are drawn on top.
    EXPECT_EQ(area->parent()->child(area->parent()->childCount() - 1), area);
    expectRaisedTo(0, 0);

    BannerArea::bannerRatio = kBanner1080x168;
    ui.step();
    expectRaisedTo(112, 0);
    BannerArea::bannerRatio = 0;
    ui.step();
    expectRaisedTo(0, 0);
    // The second rise must end at 112 again, which shows that the edge is set to the banner's
    // height and not added to on each change.
    BannerArea::bannerRatio = kBanner1080x168;
    ui.step();
    expectRaisedTo(112, 0);

    // Applied once a change: a rectangle moved since stays where it was put while the ratio holds.
    rectOf("Canvas/Footer")->setOffsetMin({30, 500});
    // The ratio is unchanged over these frames, so an area that applied it every frame would pull
    // the footer back from 500 to 112.
    ui.step(3);
    EXPECT_NEAR(rectOf("Canvas/Footer")->offsetMin().y, 500, 1e-3);
}

TEST(BannerAreaTest, AHiddenAreaCatchesUpOnShowAndEveryAreaFollowsTheOneRatio) {
    BannerRig rig;
    auto& ui = rig.ui;
    // The two canvas names keep the paths of the two screens apart.
    ui.load(screen(0, "Menu"));
    ui.load(screen(0, "Popup"));
    ui.step();
    auto* menu = GameObject::FindByPath("Menu/Area")->GetComponent<BannerArea>();
    auto* popup = GameObject::FindByPath("Popup/Area")->GetComponent<BannerArea>();
    EXPECT_EQ(BannerArea::Instance.get(), popup) << "the last one created";

    menu->Hide();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    BannerArea::bannerRatio = kBanner1080x168;
    // The hidden area gets no update, so its screen stays at 0 through these frames while the
    // other one rises.
    ui.step(3);
    expectRaisedTo(112, 0, "Popup");
    expectRaisedTo(0, 0, "Menu");
    menu->Show();
    ui.step();
    expectRaisedTo(112, 0, "Menu");
    // Showing an area again does not make it the Instance.
    EXPECT_EQ(BannerArea::Instance.get(), popup);
}

TEST(BannerAreaTest, AnAreaInNoCanvasWarnsOnceAndMovesNothing) {
    BannerRig rig;
    auto& ui = rig.ui;
    testing_support::LogCapture log;
    ui.load(R"({"objects": [{"name": "Loose", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 50]},
        {"type": "BannerArea", "pushedRects": ["Other"]}]},
      {"name": "Other", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -40], "anchoredPosition": [0, 20]}]}]})");
    BannerArea::bannerRatio = kBanner1080x168;
    // Several frames, so that a warning repeated on each frame would be counted more than once.
    ui.step(5);
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("in no canvas") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Both rectangles keep the numbers of the scene text: height 50, and a bottom edge at 20 + 40
    // / 2 = 40.
    EXPECT_FLOAT_EQ(rectOf("Loose")->sizeDelta.y, 50);
    EXPECT_FLOAT_EQ(rectOf("Other")->offsetMin().y, 40);
}

// The ads manager over scripted networks writes the ratio; the areas move with its banner.
TEST(BannerAreaAdsTest, ShowingAndHidingTheBannerMovesTheListedRectangles) {
    // Comes first because it sets up the engine, the scripted networks and a ratio of 0, on which
    // the lines below build.
    ads_testing::AdsRig t;
    game::RegisterGameComponents();
    // No display is installed in this test, so the screen size that the canvas scales to is set by
    // hand, and reset at the end.
    Screen::setSize(1080, 1920);
    auto objects = ObjectDocument::read(screen(0), "banner test");
    for (auto& object : objects) World::current()->activeScene()->adopt(std::move(object));
    game::AdsManager& ads = t.start();
    ASSERT_TRUE(t.bannerOnScreen());
    // The ratio now comes from the manager's banner, so the expected height is worked out from it
    // instead of being fixed at 112.
    const float height = 720 * BannerArea::bannerRatio;
    // Above 50, the raised edge cannot be mistaken for the content's starting edge at 40.
    ASSERT_GT(height, 50);
    // The manager only writes the ratio; the area applies it on a later frame, so a step follows
    // each change.
    t.rig.step();
    EXPECT_NEAR(rectOf("Canvas/Content")->offsetMin().y, height, 1e-3);
    EXPECT_NEAR(rectOf("Canvas/Footer")->offsetMin().y, height, 1e-3);

    ads.hideBannerView();
    t.rig.step();
    EXPECT_NEAR(rectOf("Canvas/Content")->offsetMin().y, 0, 1e-4);
    EXPECT_NEAR(rectOf("Canvas/Area")->sizeDelta.y, 0, 1e-4);
    ads.showBannerView();
    t.rig.step();
    EXPECT_NEAR(rectOf("Canvas/Footer")->offsetMin().y, height, 1e-3);
    EXPECT_NEAR(rectOf("Canvas/Area")->sizeDelta.y, height, 1e-3);
    Screen::reset();
}

// What a player sees: the house banner at the bottom of a phone screen, and the screen's own
// bottom bar right above it instead of under it.
TEST(BannerAreaAdsTest, OverTheHouseBannerTheScreensBottomBarShowsAboveTheStrip) {
    using namespace sdk::ads;
    sdk_testing::SdkTestRig rig;
    registerEngineComponents();
    game::RegisterGameComponents();
    RenderOptions options;
    // Unlike the Null backend used above, this one produces an image that can be saved and probed.
    options.backend = RenderBackendKind::Offscreen;
    options.width = 1080;
    options.height = 1920;
    std::string error;
    ASSERT_TRUE(installDisplay(rig.test.engine(), options, error)) << error;
    auto display = std::make_shared<HouseAdDisplay>();
    display->setPresenter(std::make_shared<UiAdPresenter>(display));
    PrimaryAdSettings primary;
    // No start delay and a short load time, so that the banner is up within the 30 frames run
    // below.
    primary.initSeconds = 0;
    primary.banner.loadSeconds = 0.1;
    SecondaryAdSettings secondary;
    secondary.initSeconds = 0;
    sdk::Services::install(display);
    sdk::Services::install(std::make_shared<HousePrimaryAds>(primary, display));
    sdk::Services::install(std::make_shared<HouseSecondaryAds>(secondary, display));
    sdk::Services::install(std::make_shared<sdk::analytics::ScriptedAnalytics>());
    game::AdsManager::loadingOverlay = {[] {}, [] {}};
    BannerArea::bannerRatio = 0;

    // The red bar is 60 units high, which is 90 pixels, and sits at the bottom of the green
    // content. Once the content is raised, the bar should fill the 90 pixels above the strip.
    auto objects = ObjectDocument::read(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0}], "children": [
      {"name": "Area", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 0]},
        {"type": "BannerArea", "pushedRects": ["Canvas/Content"]}]},
      {"name": "Content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#1F6F5C"}], "children": [
        {"name": "BottomBar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
          {"type": "Image", "color": "#E8452C"}]}]}]}]})",
                                        "banner screen");
    for (auto& object : objects) World::current()->activeScene()->adopt(std::move(object));
    GameObject::Create("Ads")->AddComponent<game::AdsManager>();
    rig.frames(30);
    ASSERT_GT(BannerArea::bannerRatio, 0) << "the house banner is up";
    // The banner's height in pixels, from the screen's width in pixels and not the canvas's 720
    // units.
    const int strip = int(std::lround(1080 * BannerArea::bannerRatio));

    testing_support::TempDir shots;
    std::filesystem::path file = shots.path() / "banner-area.png";
    // When the variable is set, the picture goes to that folder and outlives the temporary one.
    if (const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR"); dir && *dir) file = std::filesystem::path(dir) / "banner-area.png";
    auto* render = rig.test.engine().module<RenderModule>();
    // Asks for the next frame to be drawn, so the step after it is what produces the file.
    render->captureScreenshot(file, render->framesRendered() + 1);
    rig.step();
    ASSERT_TRUE(render->screenshotSaved());
    testing_support::PixelProbe pixels(file);
    ASSERT_TRUE(pixels.ok());
    const Color red = Color::fromBytes(0xE8, 0x45, 0x2C, 0xFF), green = Color::fromBytes(0x1F, 0x6F, 0x5C, 0xFF);
    // The banner's strip shows the drawn house promotion, scaled to the strip's width.
    testing_support::PixelProbe promotion(std::filesystem::path(IVORAK_GENERATED_DIR) / "ui" / "house-banner.png");
    ASSERT_TRUE(promotion.ok());
    EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(40, strip / 2), promotion.at(40, 84)))
        << "the banner at the bottom, its promotion beside the edge";
    // Rows count up from the bottom of the screen. With the bar 90 pixels high, 5 and 85 above the
    // strip are red and 95 is already the green behind it.
    EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(540, strip + 5), red)) << "the bar just above it";
    EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(540, strip + 85), red));
    EXPECT_TRUE(testing_support::PixelProbe::near(pixels.at(540, strip + 95), green));
    // AdsRig would clear these statics, but this test sets them itself and so puts them back
    // itself.
    game::AdsManager::loadingOverlay = {};
    BannerArea::bannerRatio = 0;
}

}  // namespace
