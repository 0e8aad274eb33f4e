/*
 * Checks the loading overlay, a single object made on demand that covers the game, fades over half
 * a second and shows a percentage. The tests drive it through Instance, StartLoading and
 * EndLoading, advance the fixture in frames of 1/60 s, and read the background's alpha and the
 * label through small helpers. Current is used for looking, because it returns null once the
 * overlay is gone, whereas Instance makes a new one. Fades and timeout advance with the stepped
 * frames, so the frame counts in the tests are the timing being checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AlphaLoading.h"

using namespace engine;
using game::AlphaLoading;

namespace {

// Gives -1 when the overlay or its background is missing. That lies below the alpha range, so a
// lower bound fails for a missing overlay, but an upper bound alone would pass and needs a second
// check beside it.
float alpha() {
    AlphaLoading* overlay = AlphaLoading::Current();
    return overlay && overlay->bg ? overlay->bg->color.a : -1.0f;
}
std::string shown() {
    AlphaLoading* overlay = AlphaLoading::Current();
    return overlay && overlay->loadingText ? overlay->loadingText->text : "(none)";
}
// Asks Current because Instance would create the very overlay whose absence is being checked.
bool live() { return AlphaLoading::Current() != nullptr; }

class AlphaLoadingTest : public ::testing::Test {
protected:
    testing_support::OverlayFixture ui;
};

TEST_F(AlphaLoadingTest, TheTemplateCoversEveryScreenAndBlocksTouchesUnderIt) {
    AlphaLoading* overlay = AlphaLoading::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->timeout, 60);  // finite: a lost EndLoading must not cover the game for good
    ASSERT_TRUE(overlay->bg);
    ASSERT_TRUE(overlay->loadingText);
    EXPECT_FLOAT_EQ(overlay->bg->color.a, 0);
    // Touches are stopped by the raycast flag and not by visibility: the alpha is still 0 here.
    EXPECT_TRUE(overlay->bg->raycastTarget);
    auto* canvas = overlay->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 1000);
    EXPECT_EQ(AlphaLoading::Instance(), overlay);
}

TEST_F(AlphaLoadingTest, StartLoadingFadesInOverHalfASecondWithAFigureThatOnlyClimbsToNinetyNine) {
    AlphaLoading::Instance()->StartLoading();
    EXPECT_EQ(shown(), "0%");
    // Half a second is 30 frames, so 29 leave the fade one frame short and the next step completes
    // it.
    ui.step(29);
    EXPECT_GT(alpha(), 0.9f);
    EXPECT_LT(alpha(), 1.0f);
    ui.step();
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    int last = 0;
    bool rose = false;
    // 600 frames are 10 s, well inside the 60 s timeout, so the figure has to stop at 99 by
    // itself.
    for (int frame = 0; frame < 600; ++frame) {
        ui.step();
        int now = AlphaLoading::Current()->percent;
        EXPECT_GE(now, last);
        EXPECT_LE(now, 99);
        EXPECT_EQ(shown(), std::to_string(now) + "%");
        rose = rose || now > last;
        last = now;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(last, 99);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(AlphaLoadingTest, EndLoadingShowsAHundredFadesOutAndTheNextUseIsAFreshOverlay) {
    AlphaLoading::Instance()->StartLoading();
    ui.seconds(1);
    // The Ref turns false when the overlay is destroyed, which a raw pointer could not show.
    Ref<AlphaLoading> first(AlphaLoading::Current());
    // Below 100 before EndLoading, so the "100%" seen next can only come from that call.
    ASSERT_LT(first->percent, 100);
    AlphaLoading::Instance()->EndLoading();
    ui.step();
    EXPECT_EQ(shown(), "100%");
    EXPECT_LT(alpha(), 1.0f);
    // With the step above this makes 29 of the fade's 30 frames, so the overlay must still exist.
    // Two more carry it past the end, where it is destroyed.
    ui.step(28);
    EXPECT_TRUE(first);
    EXPECT_GT(alpha(), 0.0f);
    ui.step(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(live());

    AlphaLoading* next = AlphaLoading::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->percent, 0);
    next->StartLoading();
    EXPECT_EQ(shown(), "0%");
}

// Calls at moments in seconds, and what the overlay looks like afterwards.
struct Call {
    double at;
    enum { Start, End } what;
};
struct Look {
    double at;
    float low, high;  // the background's alpha lies in [low, high]
    // Null leaves the label unchecked.
    const char* text = nullptr;
};
constexpr float kOpaque = 1, kClear = 0;

// In each frame the due calls come first, then the due looks, then the step, so a look sees the
// alpha before that frame advances it. The look at 0.29 falls on frame 18 (0.29 * 60 = 17.4),
// together with the second start at 0.3, and still finds 0.8 to 0.9: a restart does not clear the
// alpha within the call. That value after 18 of 30 frames also shows a fade that runs faster at
// first than a linear one.
TEST(AlphaLoadingCallsTest, CallsInARowFollowTheOverlaysStates) {
    struct Case {
        const char* name;
        std::vector<Call> calls;
        std::vector<Look> looks;
        double goneAt;  // first moment the overlay is gone; 0: still there at the end
    };
    const std::vector<Case> cases = {
        {"a second start restarts the fade from nothing",
         {{0, Call::Start}, {0.3, Call::Start}},
         {{0.29, 0.8f, 0.9f}, {0.32, 0.01f, 0.2f}, {0.55, 0.3f, 0.99f}, {0.81, kOpaque, kOpaque}},
         0},
        {"the first of two ends decides when it goes",
         {{0, Call::Start}, {1, Call::End}, {1.2, Call::End}},
         {{1.0, kOpaque, kOpaque}, {1.25, 0.05f, 0.95f}},
         1.5},
        {"an end with no overlay shows the hundred over a clear background",
         {{0, Call::End}},
         {{0.1, kClear, kClear, "100%"}, {0.45, kClear, kClear, "100%"}},
         0.5},
        {"a start while hiding keeps it until the next end",
         {{0, Call::Start}, {1, Call::End}, {1.2, Call::Start}, {3, Call::End}},
         {{1.7, kOpaque, kOpaque, "100%"}, {2.5, kOpaque, kOpaque, "100%"}, {3.4, 0.01f, 0.95f, "100%"}},
         3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::OverlayFixture run;
        size_t nextCall = 0, nextLook = 0;
        Ref<AlphaLoading> overlay;
        double goneAt = 0;
        for (int frame = 0; frame <= 6 * 60; ++frame) {
            const double now = frame / 60.0;
            // The small margin keeps a call on its intended frame when the decimal moment and
            // frame / 60.0 round differently.
            while (nextCall < c.calls.size() && c.calls[nextCall].at <= now + 1e-9) {
                AlphaLoading* o = AlphaLoading::Instance();
                // Remembers the overlay the first call made; later calls in the case must reach
                // the same one while it lives.
                if (!overlay) overlay = o;
                EXPECT_EQ(o, overlay.get()) << "a new overlay at " << now;
                if (c.calls[nextCall].what == Call::Start) o->StartLoading();
                else o->EndLoading();
                ++nextCall;
            }
            while (nextLook < c.looks.size() && c.looks[nextLook].at <= now + 1e-9) {
                const Look& look = c.looks[nextLook++];
                EXPECT_GE(alpha(), look.low - 1e-4f) << "at " << now;
                EXPECT_LE(alpha(), look.high + 1e-4f) << "at " << now;
                if (look.text) {
                    EXPECT_EQ(shown(), look.text) << "at " << now;
                }
            }
            // The Ref is also empty before the first call, hence the nextCall test. Checking
            // goneAt against 0 keeps the first moment only.
            if (overlay.get() == nullptr && nextCall > 0 && goneAt == 0) goneAt = now;
            run.step();
        }
        // One and a half frames of tolerance, as the end is seen at a frame boundary.
        if (c.goneAt > 0) EXPECT_NEAR(goneAt, c.goneAt, 1.5 / 60.0);
        else EXPECT_EQ(goneAt, 0) << "gone at " << goneAt;
    }
}

TEST_F(AlphaLoadingTest, ATemplateTimeOutHidesTheOverlayInTheFirstFramePastIt) {
    // Has to be written before the first Instance call, which builds the overlay from this
    // template. The short timeout of 3 replaces the usual 60.
    ui.test.writeContent("AlphaLoadingCanvas.prefab", R"({"name": "AlphaLoadingCanvas",
        "components": [{"type": "Canvas"}, {"type": "AlphaLoading", "timeout": 3, "bg": "AlphaLoadingCanvas/Bg",
                        "loadingText": "AlphaLoadingCanvas/Label"}],
        "children": [{"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#00000000"}]},
                     {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
    AlphaLoading::Instance()->StartLoading();
    int frames = 0;
    // The percentage reaching 100 marks the moment of hiding, as no EndLoading is called here. The
    // limit of 400 frames ends the loop if the timeout does not act.
    while (AlphaLoading::Current()->percent < 100 && frames < 400) {
        ui.step();
        ++frames;
    }
    // 3 s of 1/60-s frames: hidden in the frame whose elapsed first exceeds 3.
    EXPECT_NEAR(frames, 181, 1);
    EXPECT_GT(AlphaLoading::Current()->elapsed, 3.0f);
    // 36 frames, enough for the 30-frame fade-out that the timeout began.
    ui.seconds(0.6);
    EXPECT_FALSE(live());
}

TEST_F(AlphaLoadingTest, ASecondOverlayObjectDestroysItselfAtCreation) {
    AlphaLoading* first = AlphaLoading::Instance();
    GameObject* copy = GameObject::Create("Another overlay");
    // Taken before the component is added, because the object is already gone when AddComponent
    // returns and copy must not be used after that.
    Ref<GameObject> copyRef(copy);
    copy->AddComponent<AlphaLoading>();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(AlphaLoading::Instance(), first);
    ui.step();
    EXPECT_EQ(AlphaLoading::Instance(), first);
}

TEST_F(AlphaLoadingTest, StartLoadingInTheCreationFrameStillReachesFullOpacityAfterHalfASecond) {
    // Made and started inside one frame's Update, as a leaving screen does.
    struct Starter : Component {
        void Update() override {
            // One start only: a repeated StartLoading would restart the fade in each frame and it
            // would not get to the end.
            if (!done) AlphaLoading::Instance()->StartLoading();
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("Screen")->AddComponent<Starter>();
    ui.step();  // creation and StartLoading
    ui.step();  // the overlay's first frame: its own set-up sets the alpha to 0 once
    ui.step();
    EXPECT_GT(alpha(), 0.05f);
    // Makes 29 steps counting the creation frame, one short of the full fade. The 30th completes
    // it.
    ui.step(26);
    EXPECT_LT(alpha(), 1.0f);
    ui.step();  // 0.5 s after StartLoading
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(AlphaLoadingTest, FadesAndTimerRunOnGameTime) {
    AlphaLoading::Instance()->StartLoading();
    // With the scale at 0 frames still run but game time stands still, so 60 steps move neither
    // the fade nor the elapsed time.
    Time::setTimeScale(0);
    ui.seconds(1);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FLOAT_EQ(AlphaLoading::Current()->elapsed, 0.0f);
    // The hide is requested while time stands still, so the overlay stays until the scale is back
    // at 1 and the fade-out can run.
    AlphaLoading::Current()->EndLoading();
    ui.seconds(1);
    EXPECT_TRUE(live());
    Time::setTimeScale(1);
    ui.seconds(0.6);
    EXPECT_FALSE(live());
}

}  // namespace

namespace {

TEST(AlphaLoadingScreenTest, TheOverlayLiesOverEveryScreenAndSwallowsTheirTaps) {
    testing_support::OverlayFixture ui;
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                        {"type": "Image"}, {"type": "Button"}]}]}]})");
    int clicks = 0;
    GameObject::FindByPath("Canvas/Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // A press without the overlay first, to prove that the button reacts and that a later missing
    // click is the overlay's doing.
    ui.input().press("Canvas/Play");
    ui.play();
    ASSERT_EQ(clicks, 1);

    AlphaLoading::Instance()->StartLoading();
    ui.step(30);
    ui.input().press("Canvas/Play");
    ui.play();
    EXPECT_EQ(clicks, 1);

    AlphaLoading::Instance()->EndLoading();
    // One frame more than the fade-out takes, so the overlay is gone before the third press.
    ui.step(31);
    ui.input().press("Canvas/Play");
    ui.play();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
