// The game from its first scene: the boot screen brings up "Main", whose services stay for the
// run and hand over to the home screen, whose play button leads on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuAdsFixture.h"
#include "LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/AudioManager2.h"
#include "game/core/PlayStats.h"
#include "game/online/AdsManager.h"
#include "game/online/RemoteConfig.h"
#include "game/play/LevelController.h"
#include "game/ui/RatePopup.h"

using engine::GameObject;

namespace {

class BootFlowTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override { recordScenes({"Game", "ModeSelect"}); }

    std::string activeScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : "";
    }
    // Frames until the named scene is the active one, at most `limit` seconds of them.
    bool runUntil(const std::string& scene, double limit) {
        for (int frame = 0; frame < int(limit * 60); ++frame) {
            if (activeScene() == scene) return true;
            step();
        }
        return activeScene() == scene;
    }
    // Which of the run-long services the persistent scene holds, in the order they joined it.
    std::vector<std::string> keptServices() {
        std::vector<std::string> order;
        engine::Scene& kept = engine::World::current()->persistentScene();
        for (size_t i = 0; i < kept.rootCount(); ++i) {
            GameObject* root = kept.root(i);
            if (root->isDestroying()) continue;
            if (root->GetComponent<game::RemoteConfig>()) order.push_back("RemoteConfig");
            if (root->GetComponent<game::LevelController>()) order.push_back("LevelController");
            if (root->GetComponent<game::AdsManager>()) order.push_back("AdsManager");
            if (root->GetComponent<game::AudioManager2>()) order.push_back("AudioManager2");
        }
        return order;
    }
    // The home screen as a player meets it: the overlay gone, the title's intro over and, if
    // the rate popup came up with it, that declined.
    void settleHome() {
        seconds(1.5);
        auto* rate = GameObject::FindByPath("HomeCanvas/RatePopup")->GetComponent<game::RatePopup>();
        if (rate->isShow()) {
            input().press("HomeCanvas/RatePopup/Box/NoButton");
            play();
        }
        ASSERT_FALSE(rate->isShow());
    }
    void pressPlay() {
        input().press("HomeCanvas/PlayButton");
        play();
        seconds(1.2);
    }
    testing_support::LogCapture log;
};

TEST_F(BootFlowTest, BootBringsUpMainWhoseServicesStayAndTheHomeScreenFollows) {
    loadScene("Boot");
    ASSERT_EQ(activeScene(), "Boot");
    ASSERT_TRUE(runUntil("Home", 10)) << "stuck in " << activeScene();
    step();
    EXPECT_EQ(keptServices(), (std::vector<std::string>{"RemoteConfig", "LevelController", "AdsManager", "AudioManager2"}));
    EXPECT_EQ(game::LevelController::Instance->listLevel.empty(), false) << "the song list came with Main";
    EXPECT_EQ(GameObject::FindObjectsOfType<game::LevelController>().size(), 1u) << "the home screen's own copy went";
    // The hub adds a visit whenever it starts: it belongs to the song screens only.
    EXPECT_EQ(GameObject::FindByName("GameStatic"), nullptr);
    EXPECT_FALSE(log.contains("", engine::LogLevel::Error)) << ::testing::PrintToString(log.lines());
    seconds(1.2);
    EXPECT_TRUE(log.contains(" Is rate False")) << "the title's intro ends by offering the rate popup its chance";
}

TEST_F(BootFlowTest, AFreshInstallsFirstHomeCountsOneAndPlaysASongTheNextVisitGoesToTheModeSelect) {
    loadScene("Boot");
    ASSERT_TRUE(runUntil("Home", 10));
    settleHome();
    EXPECT_EQ(game::PlayStats::GetGamePlayCount(), 1);
    pressPlay();
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});

    loadScene("Home");
    settleHome();
    EXPECT_EQ(game::PlayStats::GetGamePlayCount(), 2);
    pressPlay();
    EXPECT_EQ(loads, (std::vector<std::string>{"Game", "ModeSelect"}));
}

}  // namespace
