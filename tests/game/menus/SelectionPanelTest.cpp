#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/CharacterSelectCell.h"
#include "game/menus/MapSelectListLoad.h"
#include "game/menus/TabHeader.h"
#include "game/menus/WeaponSelect.h"
#include "game/play/LevelController.h"

using engine::GameObject;
using engine::StoredSettings;
using game::CharacterSelect;

namespace {

constexpr const char* kScreen = R"json({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "orthographicSize": 5, "backgroundColor": "#140F26"}]},
  {"name": "LevelController", "components": [{"type": "LevelController", "songData": "Data/SongData"}]},
  {"name": "SelectionPanel", "prefab": "menus/SelectionPanel"}]})json";

const std::string kCanvas = "SelectionPanel/Canvas/";

class SelectionPanelTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    explicit SelectionPanelTest(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : MenuAdsFixture(backend) {}
    void SetUp() override {
        startAds();
        load(kScreen);
        step();
    }
    void press(const std::string& path) {
        input().press(kCanvas + path);
        play();
        seconds(0.5);
    }
    CharacterSelect* catalogue(const std::string& name) {
        return GameObject::FindByPath(kCanvas + name)->GetComponent<CharacterSelect>();
    }
    bool shown(const std::string& path) { return GameObject::FindByPath(kCanvas + path)->activeInHierarchy(); }

    testing_support::LogCapture log;
};

TEST_F(SelectionPanelTest, EveryCatalogueNamesItsKeysFolderAndDefaultAndEveryCellHasAPreview) {
    const struct {
        const char* name;
        const char* prefix;
        const char* folder;
        const char* defaultId;
    } expected[] = {{"Player", "", "chars", "default-bf"},     {"Opponent", "OP-", "chars", "default-op"},
                    {"Companion", "GF-", "chars", "default-gf"}, {"Stage", "MAP-", "maps", "default-map"},
                    {"Notes", "NOTE-", "notes", "default-note"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        CharacterSelect* c = catalogue(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->keyPrefix, e.prefix);
        EXPECT_EQ(c->resourceFolder, e.folder);
        ASSERT_FALSE(c->defaultUnlocked.empty());
        EXPECT_EQ(c->defaultUnlocked.front(), e.defaultId);
        EXPECT_NE(c->tabHeader.get(), nullptr);
        GameObject* cells = c->cellContainer.get();
        ASSERT_NE(cells, nullptr);
        std::vector<std::string> ids;
        if (cells->GetComponent<game::MapSelectListLoad>()) {
            ids.push_back("default-map");
            for (const auto& song : game::LevelController::Instance->listLevel) ids.push_back(song->id);
        } else {
            bool priced = false;
            for (size_t i = 0; i < cells->childCount(); ++i) {
                auto* cell = cells->child(i)->GetComponent<game::CharacterSelectCell>();
                ASSERT_NE(cell, nullptr);
                ids.push_back(cell->characterModel);
                priced = priced || cell->price > 0;
            }
            EXPECT_EQ(ids.front(), e.defaultId) << "the first cell is the default choice";
            EXPECT_TRUE(priced) << "one cell shows the coin button";
        }
        for (const auto& id : ids)
            EXPECT_NE(engine::Resources::TryLoad<engine::Prefab>(std::string(e.folder) + "/" + id), nullptr) << id;
    }
}

TEST_F(SelectionPanelTest, ThePlayerOpensTheCataloguesSwitchesTabsUnlocksUsesAndCloses) {
    EXPECT_FALSE(shown("Player"));
    press("Entries/Characters");
    EXPECT_TRUE(shown("Player"));
    EXPECT_FALSE(shown("Entries"));
    EXPECT_TRUE(catalogue("Player")->tabHeader->isActive);
    EXPECT_EQ(GameObject::FindByPath("SelectionPanel/Previews/Player")->childCount(), 1u);

    press("Frame/Tabs/OpponentTab");
    EXPECT_TRUE(shown("Opponent"));
    EXPECT_FALSE(shown("Player"));
    press("Opponent/Bottom/Scroll/Viewport/Cells/Cell-meo-mun-kieu");
    EXPECT_TRUE(shown("Opponent/Bottom/AdButton"));
    press("Opponent/Bottom/AdButton");
    seconds(1.5);
    EXPECT_EQ(StoredSettings::GetInt("OP-UnlockCharactermeo-mun-kieu"), 1);
    EXPECT_EQ(StoredSettings::GetString("OP-InUseCharacter"), "meo-mun-kieu");

    press("Frame/Tabs/PlayerTab");
    StoredSettings::SetInt("UnlockCharacterrobot-ti-hon", 1);
    press("Player/Bottom/Scroll/Viewport/Cells/Cell-robot-ti-hon");
    EXPECT_TRUE(shown("Player/Bottom/UseButton"));
    press("Player/Bottom/UseButton");
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "robot-ti-hon");
    EXPECT_FALSE(shown("Player/Bottom/UseButton"));

    press("Frame/Tabs/StageTab");
    seconds(1);
    GameObject* stageCells = catalogue("Stage")->cellContainer.get();
    ASSERT_EQ(stageCells->childCount(), game::LevelController::Instance->listLevel.size() + 1);
    press("Stage/Bottom/CloseButton");
    EXPECT_FALSE(shown("Stage"));
    EXPECT_FALSE(shown("Frame"));
    EXPECT_TRUE(shown("Entries"));

    press("Entries/Weapons");
    EXPECT_TRUE(shown("Weapons"));
    auto* weapons = GameObject::FindByPath(kCanvas + "Weapons")->GetComponent<game::WeaponSelect>();
    EXPECT_EQ(weapons->selectedCell->GetId(), "light-blade");
    press("Weapons/Bottom/CloseButton");
    EXPECT_TRUE(shown("Entries"));
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

class SelectionPanelShots : public SelectionPanelTest {
protected:
    SelectionPanelShots() : SelectionPanelTest(engine::RenderBackendKind::Offscreen) {}
};

TEST_F(SelectionPanelShots, PlayerAndStageCatalogues) {
    press("Entries/Characters");
    seconds(1.2);
    EXPECT_TRUE(std::filesystem::exists(shot("selection-player")));
    press("Frame/Tabs/StageTab");
    seconds(1.5);
    press("Stage/Bottom/Scroll/Viewport/Cells/" + catalogue("Stage")->cellContainer->child(2)->name());
    seconds(1);
    EXPECT_TRUE(std::filesystem::exists(shot("selection-stage")));
}

}  // namespace
