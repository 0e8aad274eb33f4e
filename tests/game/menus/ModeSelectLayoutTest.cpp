// The mode select screen on a small phone and on a tall notched one with the banner up, in each
// state a player brings it to: the week panel on an open and on a locked week, every catalogue
// tab and the weapons. Buttons stay inside the safe area, above the banner and clear of each
// other; one-line labels hold the longest built-in texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuAdsFixture.h"
#include "MenuLayout.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/CharacterSelectCell.h"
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
    // A previewed character is a world sprite under every canvas: it must stand in the band the
    // catalogue's two bars leave clear, or a bar cuts it.
    void expectPreviewInTheClearBand(const std::string& catalogue) {
        GameObject* holder = GameObject::FindByPath("SelectionPanel/Previews/" + catalogue);
        auto* sprite = holder ? holder->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
        ASSERT_NE(sprite, nullptr) << catalogue << " shows no preview";
        const engine::Bounds b = sprite->bounds();
        const engine::Camera2D* camera = engine::Camera2D::main();
        const float low = camera->WorldToScreenPoint(b.min()).y, high = camera->WorldToScreenPoint(b.max()).y;
        const std::string base = kPanel + catalogue;
        const float barTop = GameObject::FindByPath(base + "/Bottom")->GetComponent<engine::RectTransform>()->screenRect().yMax();
        const float barBottom = GameObject::FindByPath(base + "/Top")->GetComponent<engine::RectTransform>()->screenRect().y;
        EXPECT_GE(std::min(low, high), barTop - 0.5f) << catalogue << ": the lower bar covers the preview's feet";
        EXPECT_LE(std::max(low, high), barBottom + 0.5f) << catalogue << ": the upper bar covers the preview's head";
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
        if (catalogue->resourceFolder == "chars") expectPreviewInTheClearBand(tab);
        // Each cell's line, as its preview would write it.
        for (size_t i = 0; i < catalogue->cellContainer->childCount(); ++i)
            if (auto* cell = catalogue->cellContainer->child(i)->GetComponent<game::CharacterSelectCell>()) {
                catalogue->descriptionText->text = cell->description;
                EXPECT_TRUE(layout::isSingleLine(*catalogue->descriptionText));
                EXPECT_FALSE(layout::overflows(*catalogue->descriptionText)) << tab << ": " << cell->description;
            }
    }
    press(std::string(kPanel) + "Notes/Bottom/CloseButton");
    press(std::string(kPanel) + "Entries/Weapons");
    expectFits("weapons");
}

INSTANTIATE_TEST_SUITE_P(Phones, ModeSelectLayoutTest, ::testing::ValuesIn(layout::phones()),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
