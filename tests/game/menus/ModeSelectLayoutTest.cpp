// The mode select screen on a small phone and on a tall notched one with the banner up, in each
// state a player brings it to: the week panel on an open and on a locked week, every catalogue
// tab and the weapons. Buttons stay inside the safe area, above the banner and clear of each
// other; one-line labels hold the longest built-in texts.
#include <gtest/gtest.h>

#include <string>

#include "MenuAdsFixture.h"
#include "MenuLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/WeekSelect.h"

using engine::GameObject;
namespace layout = testing_support::menu_layout;

namespace {

constexpr const char* kWeek = "Overlay/SafeArea/WeekPanel";
constexpr const char* kPanel = "SelectionPanel/Canvas/SafeArea/";

class ModeSelectLayoutTest : public ::testing::TestWithParam<layout::Phone>, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override {
        startAds();
        recordScenes({"LevelSelect", "Game", "Home"});
        layout::usePhone(*render, GetParam());
        loadScene("ModeSelect");
        seconds(1);
        layout::showBanner();
    }
    void press(const std::string& path) {
        input().press(path);
        play();
        seconds(0.5);
    }
    void expectFits(const std::string& what) {
        step();
        for (const auto& problem : layout::problems()) ADD_FAILURE() << what << ": " << problem;
    }
};

TEST_P(ModeSelectLayoutTest, TheScreenItsWeekPanelItsCataloguesAndTheWeapons) {
    expectFits("mode select");

    press("Canvas/SafeArea/StoryButton");
    auto* week = GameObject::FindByPath(kWeek)->GetComponent<game::WeekSelect>();
    // The panel's labels at the longest texts the song list gives them.
    week->currentWeek->text = layout::longestTexts().weekTitle;
    for (auto& song : week->songNames) song->text = layout::longestTexts().songName;
    ASSERT_TRUE(week->unlockedObject->activeSelf());
    expectFits("week panel, open week");
    press(std::string(kWeek) + "/NextArrow");
    ASSERT_TRUE(week->lockedObject->activeSelf());
    week->currentWeek->text = layout::longestTexts().weekTitle;
    for (auto& song : week->songNames) song->text = layout::longestTexts().songName;
    expectFits("week panel, locked week");
    press(std::string(kWeek) + "/CloseButton");

    press(std::string(kPanel) + "Entries/Characters");
    for (const char* tab : {"Player", "Opponent", "Companion", "Stage", "Notes"}) {
        press(std::string(kPanel) + "Frame/Tabs/" + tab + "Tab");
        seconds(1);
        auto* catalogue = GameObject::FindByPath(kPanel + std::string(tab))->GetComponent<game::CharacterSelect>();
        ASSERT_NE(catalogue, nullptr);
        catalogue->nameText->text = layout::longestTexts().catalogueName;
        expectFits(std::string("catalogue ") + tab);
    }
    press(std::string(kPanel) + "Notes/Bottom/CloseButton");
    press(std::string(kPanel) + "Entries/Weapons");
    expectFits("weapons");
}

INSTANTIATE_TEST_SUITE_P(Phones, ModeSelectLayoutTest, ::testing::ValuesIn(layout::phones()),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
