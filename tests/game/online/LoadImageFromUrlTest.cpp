/*
 * Runs ImageDownloader::LoadImageFromUrl against a local test server and checks what ends up in
 * the picture slot, the callbacks and the loading overlay. Each test builds a slot, then hands it
 * to run(), which creates the routine, starts it on a screen object and pumps frames until a
 * callback has counted up. The counters and the overlay flag live in the fixture, so a test that
 * calls run() twice has to reset them in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendTestRig.h"
#include "LogCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/online/ImageDownloader.h"
#include "game/ui/AlphaLoading.h"

namespace {

using namespace std::chrono_literals;
using game::AlphaLoading;
using backend_testing::png;
using game::ImageDownloader;

// The screen that runs the routine.
struct Screen : engine::Component {};

class LoadImageFromUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.server.start());
        rig.server.answer("/wide.png", {200, png(6, 4), "image/png", 100ms});
        rig.server.answer("/gone.png", {404, "", "text/plain"});
        // The status is 200 but the body is no image, so this path fails at decoding, where
        // /gone.png fails on its status.
        rig.server.answer("/garbage.png", {200, "not a picture", "image/png"});
    }
    // A picture slot as a screen lays it out: 300 wide, with a layout element unless not.
    engine::RawImage* slot(bool withLayoutElement = true) {
        auto* object = engine::GameObject::Create("picture");
        object->AddComponent<engine::RectTransform>()->sizeDelta = {300, 50};
        if (withLayoutElement) object->AddComponent<engine::LayoutElement>();
        return object->AddComponent<engine::RawImage>();
    }
    // Runs the routine on a screen object until one of the callbacks came.
    void run(engine::RawImage* raw, const std::string& path, bool showLoading) {
        engine::Routine routine = ImageDownloader::LoadImageFromUrl(
            raw, rig.server.url(path), [this] { ++completes; },
            [this] {
                ++fails;
                // Sampled inside the callback because only the state at that moment proves the
                // order. No overlay at all counts as ended, and so does one at 100 percent.
                overlayEndedBeforeFail = !AlphaLoading::Current() || AlphaLoading::Current()->percent == 100;
            },
            showLoading);
        // The routine exists but nobody has started it, so three frames must pass without a
        // request reaching the server.
        rig.test.frames(3);
        EXPECT_TRUE(rig.server.requests().empty()) << "the routine waits for its caller";
        screen->StartRoutine(std::move(routine));
        ASSERT_TRUE(rig.runUntil([&] { return completes + fails > 0; }));
        // Keeps pumping a little after the first callback, so that a second one would show up in
        // the counts the tests compare with 1 and 0.
        rig.runFor(50ms);
    }

    backend_testing::BackendRig rig;
    // Declared after the rig because members are initialised in that order, and the rig has to be
    // up before an object is created.
    Screen* screen = engine::GameObject::Create("screen")->AddComponent<Screen>();
    int completes = 0, fails = 0;
    bool overlayEndedBeforeFail = false;
};

TEST_F(LoadImageFromUrlTest, ThePictureKeepsItsProportionsAtTheSlotsWidth) {
    engine::RawImage* raw = slot();
    run(raw, "/wide.png", true);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width(), 6);
    // The slot is 300 wide and the picture 6 by 4, so the height is 300 * 4 / 6 = 200.
    EXPECT_FLOAT_EQ(raw->GetComponent<engine::LayoutElement>()->preferredHeight, 200);
    ASSERT_NE(AlphaLoading::Current(), nullptr);
    EXPECT_EQ(AlphaLoading::Current()->percent, 100);  // ended; it fades out on its own
}

TEST_F(LoadImageFromUrlTest, NoLayoutElementIsAWarningAndThePictureStillShows) {
    testing_support::LogCapture log;
    engine::RawImage* raw = slot(false);
    run(raw, "/wide.png", false);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(raw->texture);
    EXPECT_TRUE(log.contains("has no layout element", engine::LogLevel::Warning));
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
}

TEST_F(LoadImageFromUrlTest, AFailureCallsFailAfterTheOverlayEnded) {
    for (const char* path : {"/gone.png", "/garbage.png"}) {
        SCOPED_TRACE(path);
        // Both paths share one fixture. With a count left over from the first, run() would stop
        // waiting at once, and old requests would break its check that nothing was sent yet.
        fails = completes = 0;
        overlayEndedBeforeFail = false;
        rig.server.clearRequests();
        engine::RawImage* raw = slot();
        run(raw, path, true);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(overlayEndedBeforeFail);
        EXPECT_FALSE(raw->texture);
        // A failed load leaves the preferred height negative, as slot() left it.
        EXPECT_LT(raw->GetComponent<engine::LayoutElement>()->preferredHeight, 0);
    }
}

}  // namespace
