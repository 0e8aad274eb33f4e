/*
 * Loads the sample scene from the engine's resources, lets it run a few frames, and requires an
 * error-free log before trying its list, button and toggles. The presses are queued together and
 * played in one go, so the checks after them see their combined result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// The engine's sample scene, as the game shows it with --scene Sample.
TEST(SampleSceneTest, LoadsCleanlyAndItsControlsWork) {
    testing_support::DisplayFixture ui(RenderBackendKind::Offscreen);
    // Without the generated pictures the test is skipped rather than failed.
    if (!Resources::exists("samples/panel", {"png"})) GTEST_SKIP() << "the sample's pictures were not generated";
    testing_support::LogCapture log;
    auto file = Resources::locate("scenes/Sample", {"scene"});
    ASSERT_TRUE(file);
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    ui.load(text.str());
    ui.step(3);
    // front() is evaluated only when the expectation fails, so it is never called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    GameObject* canvas = GameObject::FindByName("Canvas");
    auto* list = canvas->Find("SongList")->GetComponent<RecyclingListView>();
    EXPECT_EQ(list->numberOfCells(), 10000);
    EXPECT_EQ(list->StartCellViewIndex(), 0);
    list->JumpToDataIndex(5000);
    ui.step();
    EXPECT_EQ(list->StartCellViewIndex(), 5000);

    ui.input().press("Canvas/Panel/PlayButton");
    ui.input().press("Canvas/Panel/Hard", 2);
    ui.play();
    EXPECT_TRUE(canvas->Find("Toast")->activeSelf());
    EXPECT_TRUE(canvas->Find("Panel/Hard")->GetComponent<Toggle>()->isOn);
    // Turning Hard on must also turn Normal off.
    EXPECT_FALSE(canvas->Find("Panel/Normal")->GetComponent<Toggle>()->isOn);
    EXPECT_NEAR(canvas->Find("Panel/Volume")->GetComponent<Slider>()->value(), 0.65f, 1e-5);
}

}  // namespace
