/*
 * Checks the helper that fits a canvas's "SafeArea" child to the screen's safe area and announces
 * changes of orientation or resolution. Helpers share static state: the last screen seen, the
 * landscape flag, the listeners and the poll, which is held by the first live helper on behalf of
 * the others. A phone is polled for orientation and safe area, a desktop for resolution only. The
 * tests build a FittingRig, load canvases, change the screen and step, then compare anchors and
 * announcement counts. As the shared state outlives scenes and tests, the rig resets it at both
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "LogCapture.h"
#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/ui/CanvasHelper.h"

using namespace engine;
using game::CanvasHelper;

namespace {

// A canvas with the helper and a "SafeArea" child whose offsets the scene set (they must stay).
std::string canvas(const std::string& name, bool withSafeArea = true) {
    // The pivot, position and size are unusual on purpose, so that a helper touching more than the
    // anchors would be noticed.
    std::string child = withSafeArea ? R"(, "children": [
      {"name": "SafeArea", "components": [{"type": "RectTransform", "anchorMin": [0.2, 0.2], "anchorMax": [0.8, 0.8],
                                          "pivot": [0.5, 0.25], "anchoredPosition": [5, 7], "sizeDelta": [-20, -30]}]}])"
                                     : "";
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}, {"type": "CanvasHelper"}])" +
           child + "}]}";
}

struct Anchors {
    float minX, minY, maxX, maxY;
};

// The game on a screen of the test's choosing, on a phone or on desktop, with the helpers'
// run-long state fresh.
class FittingRig {
public:
    FittingRig(int width, int height, bool mobile, std::optional<ScreenOrientation> orientation = std::nullopt,
               std::optional<Rect> safeArea = std::nullopt)
        : ui(RenderBackendKind::Null, width, height) {
        // Comes before the listeners are added, so the counts start from a state no earlier test
        // has shaped.
        CanvasHelper::ResetRunState();
        game::RegisterGameComponents();
        Application::setMobilePlatform(mobile);
        Screen::setOrientation(orientation);
        Screen::setSafeArea(safeArea);
        // Records the flag as it stands during the announcement, which shows whether it was
        // updated before the listeners ran. Both listeners capture this, so they must not fire
        // after the rig is gone.
        CanvasHelper::onOrientationChange.add([this] { ++orientationChanges; landscapeSeen.push_back(CanvasHelper::isLandscape()); });
        CanvasHelper::onResolutionChange.add([this] { ++resolutionChanges; landscapeSeen.push_back(CanvasHelper::isLandscape()); });
    }
    ~FittingRig() {
        CanvasHelper::ResetRunState();
        // The platform flag is global, so desktop is restored for the tests that follow.
        Application::setMobilePlatform(false);
    }

    // A phone turned: its size, orientation and safe area change together.
    void turn(int width, int height, ScreenOrientation orientation, std::optional<Rect> safeArea) {
        ui.render->resize(width, height);
        Screen::setOrientation(orientation);
        Screen::setSafeArea(safeArea);
    }
    static RectTransform* safeArea(const std::string& canvasName) {
        return GameObject::FindByName(canvasName)->Find("SafeArea")->GetComponent<RectTransform>();
    }
    // Compares with a small tolerance, as the anchors are quotients of pixel sizes.
    static void expectAnchors(const std::string& canvasName, Anchors want) {
        RectTransform* rt = safeArea(canvasName);
        EXPECT_NEAR(rt->anchorMin.x, want.minX, 1e-5) << canvasName;
        EXPECT_NEAR(rt->anchorMin.y, want.minY, 1e-5) << canvasName;
        EXPECT_NEAR(rt->anchorMax.x, want.maxX, 1e-5) << canvasName;
        EXPECT_NEAR(rt->anchorMax.y, want.maxY, 1e-5) << canvasName;
    }

    testing_support::DisplayFixture ui;
    int orientationChanges = 0;
    int resolutionChanges = 0;
    std::vector<bool> landscapeSeen;
};

const Anchors kWhole{0, 0, 1, 1};
// A safe area from y = 100 with height 2140 on a 2340-pixel screen: 100 / 2340 = 0.042735 and 2240
// / 2340 = 0.957265. The wide variant has the same fractions on x.
const Anchors kTallNotch{0, 0.042735f, 1, 0.957265f};
const Anchors kWideNotch{0.042735f, 0, 0.957265f, 1};
// The anchors written by canvas(), meaning that the helper has not fitted anything yet.
const Anchors kAsScene{0.2f, 0.2f, 0.8f, 0.8f};

TEST(CanvasHelperTest, OnAPhoneTheSafeAreaChildTakesTheSafeAreaAsAnchorsOnlyWhenTheSceneStarts) {
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation orientation;
        std::optional<Rect> safeArea;
        Anchors want;
    };
    // Anchors are the safe area's edges divided by the screen size, with y counted from the
    // bottom. In the last case the area spans 0 to 2304 of 2436, so only the upper anchor moves,
    // to about 0.946.
    const Case cases[] = {
        {"tall with notch", 1080, 2340, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140), kTallNotch},
        {"turned, notch on the left", 2340, 1080, ScreenOrientation::LandscapeLeft, Rect(100, 0, 2140, 1080), kWideNotch},
        {"no notch", 1080, 1920, ScreenOrientation::Portrait, std::nullopt, kWhole},
        {"notch only at the top", 1125, 2436, ScreenOrientation::Portrait, Rect(0, 0, 1125, 2304), {0, 0, 1, 2304.0f / 2436}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittingRig t(c.width, c.height, true, c.orientation, c.safeArea);
        t.ui.load(canvas("Canvas"));
        FittingRig::expectAnchors("Canvas", kAsScene);  // not before its first frame
        t.ui.step();
        FittingRig::expectAnchors("Canvas", c.want);
        RectTransform* rt = FittingRig::safeArea("Canvas");
        EXPECT_EQ(rt->anchoredPosition, Vector2(5, 7));
        EXPECT_EQ(rt->sizeDelta, Vector2(-20, -30));
        EXPECT_EQ(rt->pivot, Vector2(0.5f, 0.25f));
        // The first fit takes the screen as its starting point and announces nothing, even for the
        // case that starts in landscape.
        EXPECT_EQ(t.orientationChanges + t.resolutionChanges, 0);
        EXPECT_FALSE(CanvasHelper::isLandscape()) << "nothing was recorded as a change yet";
    }
}

TEST(CanvasHelperTest, TurningAPhoneAnnouncesTheOrientationOnceAndRefitsEveryCanvasInTheSameFrame) {
    FittingRig t(1080, 2340, true, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140));
    t.ui.load(canvas("First"));
    t.ui.load(canvas("Second"));
    t.ui.step();
    FittingRig::expectAnchors("First", kTallNotch);
    FittingRig::expectAnchors("Second", kTallNotch);
    // The second helper does not poll, nor does it need its own frame to be re-fitted.
    GameObject::FindByName("Second")->GetComponent<CanvasHelper>()->setEnabled(false);

    // One step must be enough: the first helper's poll re-fits both canvases, including the one
    // whose helper is disabled.
    t.turn(2340, 1080, ScreenOrientation::LandscapeLeft, Rect(100, 0, 2140, 1080));
    t.ui.step();
    EXPECT_EQ(t.orientationChanges, 1);
    EXPECT_EQ(t.landscapeSeen, std::vector<bool>{true}) << "the flag is set before the listeners hear of it";
    EXPECT_TRUE(CanvasHelper::isLandscape());
    FittingRig::expectAnchors("First", kWideNotch);
    FittingRig::expectAnchors("Second", kWideNotch);
    // Ten quiet frames show that a change is announced once and not repeated while the screen
    // stays the same.
    t.ui.step(10);
    EXPECT_EQ(t.orientationChanges, 1);
    EXPECT_EQ(t.resolutionChanges, 0) << "a phone does not look at the resolution";

    // Back upright, the other way up: not landscape.
    t.turn(1080, 2340, ScreenOrientation::PortraitUpsideDown, Rect(0, 200, 1080, 2040));
    t.ui.step();
    EXPECT_EQ(t.orientationChanges, 2);
    EXPECT_FALSE(CanvasHelper::isLandscape());
    FittingRig::expectAnchors("Second", {0, 200.0f / 2340, 1, 2240.0f / 2340});

    // A safe area that moves without a turn re-fits without an announcement.
    Screen::setSafeArea(Rect(0, 0, 1080, 2340));
    t.ui.step();
    EXPECT_EQ(t.orientationChanges, 2);
    // The new area covers the whole screen, so the anchors go to 0 and 1 although the orientation
    // is unchanged.
    FittingRig::expectAnchors("First", kWhole);
}

// Disabling the first helper does not hand the poll on, but destroying it does. The last screen
// seen is kept meanwhile, so the turn made during the pause is still announced, once, by the
// second helper.
TEST(CanvasHelperTest, ThePollPassesToTheNextHelperWhenTheFirstIsDestroyedAndStopsWhileTheFirstIsDisabled) {
    FittingRig t(1080, 2340, true, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140));
    t.ui.load(canvas("First"));
    t.ui.load(canvas("Second"));
    t.ui.step();

    auto* first = GameObject::FindByName("First")->GetComponent<CanvasHelper>();
    first->setEnabled(false);
    t.turn(2340, 1080, ScreenOrientation::LandscapeLeft, Rect(100, 0, 2140, 1080));
    t.ui.step(5);
    EXPECT_EQ(t.orientationChanges, 0) << "the first helper, disabled, still holds the poll";
    FittingRig::expectAnchors("Second", kTallNotch);

    GameObject::Destroy(first->gameObject());
    t.ui.step(2);
    EXPECT_EQ(t.orientationChanges, 1);
    FittingRig::expectAnchors("Second", kWideNotch);
}

TEST(CanvasHelperTest, AChangeWhileNoCanvasLivedIsCaughtInTheNextScenesFirstPoll) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "phone" : "desktop");
        FittingRig t(1080, 2340, mobile, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140));
        t.ui.test.writeContent("scenes/FittedMenu.scene", canvas("Menu"));
        t.ui.test.writeContent("scenes/FittedBlank.scene", R"({"objects": [{"name": "Nothing to fit"}]})");
        SceneManager::LoadScene("FittedMenu");
        t.ui.step(2);
        // A scene without a helper: nobody polls, so the turn below goes unannounced until a
        // canvas returns.
        SceneManager::LoadScene("FittedBlank");
        t.ui.step(2);
        t.turn(2340, 1080, ScreenOrientation::LandscapeLeft, Rect(100, 0, 2140, 1080));
        t.ui.step(3);
        EXPECT_EQ(t.orientationChanges + t.resolutionChanges, 0);
        SceneManager::LoadScene("FittedMenu");
        t.ui.step(2);
        // The same turn changes orientation and size, and each platform reports only the one it
        // watches.
        EXPECT_EQ(t.orientationChanges, mobile ? 1 : 0);
        EXPECT_EQ(t.resolutionChanges, mobile ? 0 : 1);
        EXPECT_TRUE(CanvasHelper::isLandscape());
        // Holds on desktop too: a fit uses the safe area on either platform, only the poll for it
        // is limited to phones.
        FittingRig::expectAnchors("Menu", kWideNotch);
    }
}

TEST(CanvasHelperTest, OnDesktopOnlyTheResolutionIsWatched) {
    FittingRig t(800, 600, false);
    t.ui.load(canvas("Canvas"));
    t.ui.step(3);
    EXPECT_FALSE(CanvasHelper::isLandscape()) << "even a wide window starts not landscape";

    t.ui.render->resize(600, 800);
    t.ui.step();
    t.ui.render->resize(800, 600);
    t.ui.step();
    // The window ends at its starting size, yet both changes count, because each poll compares
    // with the size seen last: 600 x 800 is not landscape, 800 x 600 is.
    EXPECT_EQ(t.resolutionChanges, 2);
    EXPECT_EQ(t.landscapeSeen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(CanvasHelper::isLandscape());

    // An orientation or safe area reported on desktop is not looked at.
    Screen::setOrientation(ScreenOrientation::Portrait);
    Screen::setSafeArea(Rect(0, 50, 800, 500));
    t.ui.step(3);
    EXPECT_EQ(t.orientationChanges, 0);
    EXPECT_EQ(t.resolutionChanges, 2);
    // The new safe area has no effect because nothing triggered another fit; a resize would.
    FittingRig::expectAnchors("Canvas", kWhole);
}

TEST(CanvasHelperTest, AWindowWithNoSizeLeavesTheAnchorsAsTheyWere) {
    FittingRig t(1080, 2340, true, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140));
    t.ui.load(canvas("Canvas"));
    t.ui.step();
    // Dividing by a zero size would give NaN or infinite anchors, so the fit has to be skipped and
    // the old values kept.
    Screen::setSize(0, 0);  // minimised
    t.ui.step(2);
    FittingRig::expectAnchors("Canvas", kTallNotch);
    RectTransform* rt = FittingRig::safeArea("Canvas");
    EXPECT_FALSE(std::isnan(rt->anchorMin.x) || std::isnan(rt->anchorMax.y));

    t.turn(1080, 2340, ScreenOrientation::Portrait, Rect(0, 100, 1080, 2140));
    t.ui.step();
    FittingRig::expectAnchors("Canvas", kTallNotch);
    // No reported safe area counts as the whole screen, so this removes the notch margins.
    Screen::setSafeArea(std::nullopt);
    t.ui.step();
    FittingRig::expectAnchors("Canvas", kWhole);
}

TEST(CanvasHelperTest, TheSizeQueriesReadTheFirstHelpersCanvasAndTheFirstSafeAreaAndAnswerZeroWithoutAHelper) {
    FittingRig t(1080, 1920, false);
    {
        // The capture lives in its own block, so it covers only the two queries made without a
        // helper.
        testing_support::LogCapture log;
        EXPECT_EQ(CanvasHelper::GetCanvasSize(), Vector2(0, 0));
        EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vector2(0, 0));
        EXPECT_TRUE(log.contains("no canvas helper is live", LogLevel::Warning));
    }
    t.ui.load(canvas("Bare", false));
    t.ui.step();
    // The screen equals the scaler's reference resolution, so canvas units and pixels agree here.
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), Vector2(1080, 1920));
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vector2(1080, 1920)) << "no SafeArea child anywhere: the canvas";
    t.ui.load(canvas("Fitted"));
    t.ui.step();
    // "Bare" is still the first helper but has no SafeArea child, so the answer comes from the
    // second canvas.
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vector2(-20, -30)) << "the size delta of the first SafeArea child";
}

}  // namespace
