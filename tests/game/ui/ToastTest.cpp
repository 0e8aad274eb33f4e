/*
 * Drives the toast manager through whole engine frames and checks what a player and a caller would
 * notice. The fixture loads a small menu scene that holds a toast holder, each test asks the
 * manager singleton for toasts, and stepping the clock moves them. Results are read from the
 * manager's pool, whose active and free lists tell which toasts are rising and which wait for
 * reuse, and from the captured log. The template test uses no shared fixture and builds a new
 * engine for each broken template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "OverlayFixture.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastHolder.h"
#include "game/ui/ToastManager.h"

using namespace engine;
using game::Toast;
using game::ToastHolder;
using game::ToastManager;

namespace {

// A menu with a toast holder, as a scene of its own so a test can leave it.
void buildMenu(Scene&) {
    // The holder sits under this object, so a test can remove both at once by finding the name
    // "Canvas" and destroying it.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* holder = GameObject::Create("Toasts", canvas);
    auto* rect = holder->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the holder over the whole canvas.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    holder->AddComponent<ToastHolder>();
}

// Both members exist before SetUp runs, so the log already listens while the first scene loads.
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One builder goes under two names so that a test can leave the menu for another scene
        // that also has a holder.
        SceneManager::RegisterScene("ToastMenu", buildMenu);
        SceneManager::RegisterScene("ToastMenuAgain", buildMenu);
        SceneManager::LoadScene("ToastMenu");
        ui.step();
    }
    ToastManager& toasts() { return *ToastManager::Instance(); }
    // Takes an index into the active list, where the newest toast comes last. It gives nullptr
    // past the end or for an entry whose object is gone, so callers assert on it before use when
    // that matters.
    Toast* toastAt(size_t i) {
        auto& active = toasts().pool.active();
        return i < active.size() && active[i] ? active[i]->GetComponent<Toast>() : nullptr;
    }
    Vector2 position(Toast* t) { return t->rect->anchoredPosition; }

    testing_support::OverlayFixture ui;
    testing_support::LogCapture log;
};

// At 60 frames a second the 2.5 s rise is 150 frames, split here as 75 + 74 + 1 to catch the exact
// frame it ends. Halfway, out-quad gives 1 - 0.5 * 0.5 = 0.75, and -400 + 0.75 * 50 = -362.5.
TEST_F(ToastTest, AToastRisesFiftyUnitsOverTwoAndAHalfSecondsThenIsFreeAgain) {
    int done = 0;
    toasts().showToast("Đã thêm vào yêu thích", false, [&] { ++done; });
    Toast* toast = toastAt(0);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->gameObject()->parent(), ToastHolder::Current()->gameObject());
    EXPECT_EQ(toast->label->text, "Đã thêm vào yêu thích");
    EXPECT_FLOAT_EQ(position(toast).x, 0);
    EXPECT_FLOAT_EQ(position(toast).y, -400);
    ui.step(75);  // 1.25 s: out-quad is three quarters of the way
    EXPECT_NEAR(position(toast).y, -362.5f, 0.01f);
    // After 149 frames the toast must still be up and its callback not yet run; the next frame
    // finishes both.
    ui.step(74);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(done, 0);
    ui.step();
    EXPECT_FLOAT_EQ(position(toast).y, -350);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(toasts().pool.active().empty());
    // The same object has to move to the free list, not a copy or a replacement.
    ASSERT_EQ(toasts().pool.free().size(), 1u);
    EXPECT_EQ(toasts().pool.free()[0].get(), toast->gameObject());
}

// The second pass runs with a time scale of 0, so the resize may not depend on scaled time.
TEST_F(ToastTest, TheBackgroundTakesTheTextsSizeOnlyTwoFixedStepsLaterEvenWhenTheGameIsPaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::setTimeScale(timeScale);
        toasts().showToast(timeScale > 0 ? "Bài hát đã mở khoá!" : "Không có quảng cáo", false, nullptr);
        // The toast from the first pass is still active in the second, so the new one is found at
        // the end of the list and not at index 0.
        Toast* toast = toastAt(toasts().pool.active().size() - 1);
        ASSERT_NE(toast, nullptr);
        const Vector2 before = toast->rect->sizeDelta;
        ui.test.step(0.02);  // one fixed step
        EXPECT_EQ(toast->rect->sizeDelta.x, before.x);
        EXPECT_EQ(toast->rect->sizeDelta.y, before.y);
        // 0.02 + 0.025 = 0.045 s, just past the two fixed steps that end at 0.04 s.
        ui.test.step(0.025);  // past two
        ui.step();
        Text& label = *toast->label;
        // The background is 10 units larger than the label on each axis, and the label is as wide
        // as its text prefers.
        EXPECT_NEAR(toast->rect->size().x, label.rectTransform()->size().x + 10, 0.01f);
        EXPECT_NEAR(toast->rect->size().y, label.rectTransform()->size().y + 10, 0.01f);
        EXPECT_NEAR(label.rectTransform()->size().x, label.preferredWidth(), 0.01f);
        // Without this floor, a text measured as zero wide would still satisfy the comparisons
        // above.
        EXPECT_GT(label.preferredWidth(), 100.0f);
        EXPECT_NE(toast->rect->sizeDelta.x, before.x);
    }
    // The time scale is set through a static call, so it goes back to 1 before other tests run.
    Time::setTimeScale(1);
}

// After the loop the toasts are 60, 40 and 20 frames old. With out-quad over 150 frames they stand
// near -368, -377 and -388, which gives the strict order checked below.
TEST_F(ToastTest, ToastsInARowRiseOverOneAnotherNewestOnTopAndTheirObjectsAreReused) {
    for (int i = 0; i < 3; ++i) {
        toasts().showToast("toast " + std::to_string(i), false, nullptr);
        ui.step(20);
    }
    ASSERT_EQ(toasts().pool.active().size(), 3u);
    GameObject* holder = ToastHolder::Current()->gameObject();
    // Later siblings draw over earlier ones, so the newest toast must be the holder's last child.
    EXPECT_EQ(holder->child(holder->childCount() - 1), toastAt(2)->gameObject());
    // Each its own rise from the same start: the oldest is highest.
    EXPECT_GT(position(toastAt(0)).y, position(toastAt(1)).y);
    EXPECT_GT(position(toastAt(1)).y, position(toastAt(2)).y);
    ui.step(150);
    EXPECT_TRUE(toasts().pool.active().empty());
    EXPECT_EQ(toasts().pool.free().size(), 3u);
    // The idle objects stay under the holder, so an unchanged child count after the next toast
    // proves that one was reused.
    size_t objects = holder->childCount();
    toasts().showToast("fourth", false, nullptr);
    EXPECT_EQ(holder->childCount(), objects);
    EXPECT_EQ(toasts().pool.free().size(), 2u);
    // A reused object keeps its old place among its siblings unless it is moved, so it has to
    // become the last child again.
    EXPECT_EQ(holder->child(holder->childCount() - 1), toastAt(0)->gameObject());
    EXPECT_FLOAT_EQ(position(toastAt(0)).y, -400);  // starts over
}

TEST_F(ToastTest, WithoutAHolderNothingShowsAndOnDoneNeverRuns) {
    GameObject::DestroyImmediate(GameObject::FindByName("Canvas"));
    int done = 0;
    toasts().showToast("nobody sees this", false, [&] { ++done; });
    EXPECT_TRUE(log.contains("Can not find toast holder. Please add one", LogLevel::Error));
    EXPECT_TRUE(toasts().pool.active().empty());
    EXPECT_TRUE(toasts().pool.free().empty());
    // 200 frames outlast the 150 of a full rise, so a callback that was merely late would be
    // counted.
    ui.step(200);
    EXPECT_EQ(done, 0);
}

// All three callbacks share one counter, so the final value of 1 shows that the toasts cut off by
// the scene change never reported.
TEST_F(ToastTest, ASceneChangeMidRiseLeavesNoDeadToastInUseAndTheNextToastIsFresh) {
    int done = 0;
    toasts().showToast("leaving", false, [&] { ++done; });
    toasts().showToast("leaving too", false, [&] { ++done; });
    ui.step(30);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> old(toastAt(0)->gameObject());
    SceneManager::LoadScene("ToastMenuAgain");
    ui.step();
    EXPECT_FALSE(old);
    ui.step(200);
    EXPECT_EQ(done, 0);

    toasts().showToast("arrived", false, [&] { ++done; });
    // A count of one means the two destroyed toasts no longer take up places in the active list.
    ASSERT_EQ(toasts().pool.active().size(), 1u);
    Toast* fresh = toastAt(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->parent(), ToastHolder::Current()->gameObject());
    ui.step(151);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(toasts().pool.active().empty());
}

TEST(ToastTemplateTest, ABrokenTemplateIsAWarningNamingWhatIsMissingAndNothingElseBreaks) {
    struct Case {
        const char* name;
        const char* prefab;  // nullptr: no template at all
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no template", nullptr, "the template \"Toast\" is missing"},
        {"no Toast on it", R"({"name": "Toast", "components": [{"type": "RectTransform"}]})", "has no Toast"},
        {"no text in it", R"({"name": "Toast", "components": [{"type": "RectTransform"}, {"type": "Toast"}]})", "has no text"},
    };
    // Each case gets its own engine and log, so neither a template nor a warning from one case
    // reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::OverlayFixture ui;
        testing_support::LogCapture log;
        // The built-in template is hidden behind one of the test's own, or behind a bad path.
        if (c.prefab) ui.test.writeContent("Toast.prefab", c.prefab);
        SceneManager::RegisterScene("ToastMenu", buildMenu);
        SceneManager::LoadScene("ToastMenu");
        ui.step();
        if (!c.prefab) {
            // With the test's empty content folder as the single root, the lookup finds no
            // template. The old roots come back straight after the call.
            auto roots = Resources::roots();
            Resources::SetRoots({ui.test.contentDir()});
            ToastManager::Instance()->showToast("hello", false, nullptr);
            Resources::SetRoots(roots);
        } else {
            ToastManager::Instance()->showToast("hello", false, nullptr);
        }
        EXPECT_TRUE(log.contains(c.warning, LogLevel::Warning)) << c.warning;
        // Running on past a full rise shows that a toast refused or left half built raises no
        // error in later frames.
        ui.step(200);
        EXPECT_TRUE(log.errors().empty());
    }
}

}  // namespace
