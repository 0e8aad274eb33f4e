/*
 * Loads the selection panel prefab into a small scene and plays it as a user would, by pressing
 * object paths and letting time run. The first tests check the content: the ids, prices and
 * prefabs behind the cells have to agree with each other and with the defaults. The later ones
 * walk through tabs, unlocking, use and closing, and read the outcome from stored settings and
 * from which objects are active. Stage cells are built over several steps from the level
 * controller's song list, so tests that count them must let time pass first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
#include "game/menus/PlayerProperty.h"
#include "game/menus/TabHeader.h"
#include "game/menus/WeaponProperty.h"
#include "game/menus/WeaponSelect.h"
#include "game/menus/WeaponSelectCell.h"
#include "game/play/LevelController.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/stage/NoteThemeData.h"

using engine::GameObject;
using engine::StoredSettings;
using game::CharacterSelect;

namespace {

// The level controller is in the scene because its song list supplies the stage catalogue's rows
// and the ids the tests expect. The camera has an orthographic size of 5.
constexpr const char* kScreen = R"json({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "orthographicSize": 5, "backgroundColor": "#140F26"}]},
  {"name": "LevelController", "components": [{"type": "LevelController", "songData": "Data/SongData"}]},
  {"name": "SelectionPanel", "prefab": "menus/SelectionPanel"}]})json";

const std::string kCanvas = "SelectionPanel/Canvas/SafeArea/";

class SelectionPanelTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    // The backend is a parameter so that the screenshot suite can reuse this fixture with real
    // rendering, while the logic tests draw nothing.
    explicit SelectionPanelTest(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : MenuAdsFixture(backend) {}
    void SetUp() override {
        // Ads are started before the panel is loaded, so its components find them running from
        // their first frame.
        startAds();
        load(kScreen);
        step();
    }
    // Paths are relative to the panel's safe area. The half second after the press lets the panel
    // react before the test looks at it.
    void press(const std::string& path) {
        input().press(kCanvas + path);
        play();
        seconds(0.5);
    }
    CharacterSelect* catalogue(const std::string& name) {
        return GameObject::FindByPath(kCanvas + name)->GetComponent<CharacterSelect>();
    }
    // Asks for activity in the hierarchy, so an object under a closed parent counts as hidden even
    // if its own flag is on.
    bool shown(const std::string& path) { return GameObject::FindByPath(kCanvas + path)->activeInHierarchy(); }

    // As a member it is already listening when SetUp loads the panel, so errors logged during
    // loading are caught too.
    testing_support::LogCapture log;
};

// The in-use key's two fallbacks (first unlocked id, first cell) and the stage loader's default
// must be one id, or the marks disagree with the song's stage on a fresh install.
TEST_F(SelectionPanelTest, EveryCatalogueAgreesOnItsDefaultAndEveryCellPreviewsWhatItsFolderHolds) {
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
        // The stage row is filled at run time, so its ids are taken from the song list instead of
        // from cells that may not exist yet. The default stage comes first and is no song.
        if (cells->GetComponent<game::MapSelectListLoad>()) {
            ids.push_back("default-map");
            for (const auto& song : game::LevelController::Instance->listLevel) ids.push_back(song->id);
        } else {
            bool priced = false, byAd = false;
            for (size_t i = 0; i < cells->childCount(); ++i) {
                auto* cell = cells->child(i)->GetComponent<game::CharacterSelectCell>();
                ASSERT_NE(cell, nullptr);
                ids.push_back(cell->characterModel);
                EXPECT_FALSE(cell->displayName.empty()) << cell->characterModel;
                EXPECT_FALSE(cell->description.empty()) << cell->characterModel;
                EXPECT_NE(cell->sprite, nullptr) << cell->characterModel << " has no thumbnail";
                const bool unlocked = std::find(c->defaultUnlocked.begin(), c->defaultUnlocked.end(),
                                                cell->characterModel) != c->defaultUnlocked.end();
                // Only cells outside the default unlocked list count here. A price above zero
                // means coins, and zero or less means an ad, so a catalogue needs at least one
                // locked cell of each kind.
                priced = priced || (!unlocked && cell->price > 0);
                byAd = byAd || (!unlocked && cell->price <= 0);
            }
            EXPECT_EQ(ids.front(), e.defaultId) << "the first cell is the default choice";
            EXPECT_TRUE(priced) << "one locked cell shows the coin button";
            EXPECT_TRUE(byAd) << "one locked cell unlocks by an ad";
        }
        for (const auto& id : ids) {
            // The id doubles as the prefab's file name: default-bf in the chars folder loads
            // chars/default-bf. A cell whose id has no prefab there fails here.
            auto prefab = engine::Resources::TryLoad<engine::Prefab>(std::string(e.folder) + "/" + id);
            ASSERT_NE(prefab, nullptr) << id;
            const GameObject* root = prefab->root();
            // Each folder promises one component on the prefab's root: Character for chars,
            // MapData for maps and NoteThemeData for notes.
            const bool fits = std::string(e.folder) == "chars"  ? root->GetComponent<game::Character>() != nullptr
                              : std::string(e.folder) == "maps" ? root->GetComponent<game::MapData>() != nullptr
                                                                : root->GetComponent<game::NoteThemeData>() != nullptr;
            EXPECT_TRUE(fits) << id << " is not what " << e.folder << " should hold";
        }
    }
}

TEST_F(SelectionPanelTest, WeaponsAreHyphenatedUniqueIdsWithTheFirstUnlockedByDefault) {
    auto* weapons = GameObject::FindByPath(kCanvas + "Weapons")->GetComponent<game::WeaponSelect>();
    ASSERT_NE(weapons, nullptr);
    GameObject* cells = weapons->cellContainer.get();
    ASSERT_GE(cells->childCount(), 4u);
    std::set<std::string> ids;
    for (size_t i = 0; i < cells->childCount(); ++i) {
        auto* cell = cells->child(i)->GetComponent<game::WeaponSelectCell>();
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->weaponObject.get(), nullptr);
        const std::string id = cell->GetId();
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "two cells share the id";
        EXPECT_NE(id.find('-'), std::string::npos);
        EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
        // Together with the two checks above, an id is lower-case words or digits joined by single
        // hyphens. So dui-trong passes, while dui_trong, -dui and dui--trong fail.
        EXPECT_TRUE(id.front() != '-' && id.back() != '-' && id.find("--") == std::string::npos);
        EXPECT_NE(cell->weaponObject->GetComponent<game::WeaponProperty>(), nullptr);
    }
    ASSERT_FALSE(weapons->defaultWeapons.empty());
    // The default weapon has to be the first cell, so reordering the cells in the prefab means
    // changing the default list as well.
    EXPECT_EQ(weapons->defaultWeapons.front(), cells->child(0)->GetComponent<game::WeaponSelectCell>()->GetId());
    EXPECT_NE(GameObject::FindByPath("SelectionPanel/Previews/WeaponHolder")->GetComponentInChildren<game::PlayerProperty>(true),
              nullptr);
}

TEST_F(SelectionPanelTest, ThePlayerOpensTheCataloguesSwitchesTabsUnlocksUsesAndCloses) {
    EXPECT_FALSE(shown("Player"));
    press("Entries/Characters");
    EXPECT_TRUE(shown("Player"));
    EXPECT_FALSE(shown("Entries"));
    EXPECT_TRUE(catalogue("Player")->tabHeader->isActive);
    // Opening the catalogue puts exactly one preview under its holder; a second child would mean
    // two characters drawn at once.
    EXPECT_EQ(GameObject::FindByPath("SelectionPanel/Previews/Player")->childCount(), 1u);

    press("Frame/Tabs/OpponentTab");
    EXPECT_TRUE(shown("Opponent"));
    EXPECT_FALSE(shown("Player"));
    press("Opponent/Bottom/Scroll/Viewport/Cells/Cell-be-may");
    EXPECT_TRUE(shown("Opponent/Bottom/AdButton"));
    press("Opponent/Bottom/AdButton");
    seconds(1.5);
    // Keys are the catalogue's prefix, a fixed word and, for unlocks, the cell's id. The ad both
    // unlocks the character and puts it in use, with no press on a use button.
    EXPECT_EQ(StoredSettings::GetInt("OP-UnlockCharacterbe-may"), 1);
    EXPECT_EQ(StoredSettings::GetString("OP-InUseCharacter"), "be-may");

    press("Frame/Tabs/PlayerTab");
    // The unlock is written straight to the settings before the cell is pressed, so the cell
    // offers the use button rather than a way to unlock. The player catalogue's prefix is empty,
    // so its keys start with the fixed word.
    StoredSettings::SetInt("UnlockCharacterchi-dan-bau", 1);
    press("Player/Bottom/Scroll/Viewport/Cells/Cell-chi-dan-bau");
    EXPECT_TRUE(shown("Player/Bottom/UseButton"));
    press("Player/Bottom/UseButton");
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "chi-dan-bau");
    EXPECT_FALSE(shown("Player/Bottom/UseButton"));

    press("Frame/Tabs/StageTab");
    // Stage cells come in over time, so the count is only taken after a wait. It is one per song
    // plus the default stage.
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
    EXPECT_EQ(weapons->selectedCell->GetId(), "dui-trong");
    press("Weapons/Bottom/CloseButton");
    EXPECT_TRUE(shown("Entries"));
    // The message is built only when the check fails, and then the list has a first entry to read.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The stage cells arrive one per fixed step; the player may leave the tab (or the whole
// panel) before they are all in, and comes back to the whole list.
TEST(StageCatalogueTest, LeavingTheTabEarlyLosesNoStageAndAddsNoneTwice) {
    struct Case {
        const char* name;
        int framesBeforeLeaving;
        const char* leaveBy;    // pressed to leave the stage tab
        const char* comeBackBy;  // pressed, in order, to come back
    };
    // The steps run at sixty a second, so 12 is a fifth of a second and 20 a third. The rows leave
    // at different points of the filling, by switching tab or by closing the whole panel, which
    // needs two presses to return.
    const Case cases[] = {
        {"at once, by the notes tab", 0, "Frame/Tabs/NotesTab", "Frame/Tabs/StageTab"},
        {"after two steps, by the notes tab", 2, "Frame/Tabs/NotesTab", "Frame/Tabs/StageTab"},
        {"after a fifth of a second, by the player tab", 12, "Frame/Tabs/PlayerTab", "Frame/Tabs/StageTab"},
        {"after a third of a second, by closing", 20, "Stage/Bottom/CloseButton", "Entries/Characters|Frame/Tabs/StageTab"},
        {"after the last cell", 60, "Frame/Tabs/NotesTab", "Frame/Tabs/StageTab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain TEST with a new fixture per row, so cells built in one row cannot carry over
        // into the next.
        menu_ads_test::MenuAdsFixture ui;
        ui.startAds();
        ui.load(kScreen);
        ui.step();
        // Presses each path of a list split by bars. For the closing row, the first bar is at
        // index 18, so Entries/Characters is pressed, then after half a second the text from 19
        // on. There is no wait after the last press, which leaves the caller in charge of how many
        // steps pass before the next action.
        auto press = [&](const std::string& paths) {
            size_t from = 0;
            while (from <= paths.size()) {
                // With no bar left, find returns npos, and the clamp to the text's length makes
                // the last path run to the end. The start then lies past the length and the loop
                // stops.
                const size_t bar = std::min(paths.find('|', from), paths.size());
                ui.input().press(kCanvas + paths.substr(from, bar - from));
                ui.play();
                from = bar + 1;
                if (from <= paths.size()) ui.seconds(0.5);
            }
        };
        press("Entries/Characters");
        ui.seconds(0.5);
        press("Frame/Tabs/StageTab");
        ui.step(c.framesBeforeLeaving);
        press(c.leaveBy);
        ui.seconds(1);
        press(c.comeBackBy);
        // Long enough for the cells still missing to arrive before they are counted.
        ui.seconds(1.5);

        CharacterSelect* stage = GameObject::FindByPath(kCanvas + "Stage")->GetComponent<CharacterSelect>();
        ASSERT_TRUE(stage->gameObject()->activeInHierarchy());
        GameObject* cells = stage->cellContainer.get();
        std::vector<std::string> ids;
        std::set<std::string> unique;
        for (size_t i = 0; i < cells->childCount(); ++i) {
            const std::string id = cells->child(i)->GetComponent<game::CharacterSelectCell>()->characterModel;
            ids.push_back(id);
            EXPECT_TRUE(unique.insert(id).second) << id << " is listed twice";
        }
        std::vector<std::string> expected{"default-map"};
        for (const auto& song : game::LevelController::Instance->listLevel) expected.push_back(song->id);
        // 24 songs and the default stage. The fixed number also guards against an empty song list,
        // which would otherwise match itself; adding a song to the data means changing it.
        EXPECT_EQ(ids.size(), 25u);
        // Comparing the whole list checks the order as well: the default stage first, then the
        // songs as the level controller lists them.
        EXPECT_EQ(ids, expected);
        // Each cell is laid out and showing on the row.
        for (size_t i = 0; i < cells->childCount(); ++i) EXPECT_TRUE(cells->child(i)->activeInHierarchy());
    }
}

// Repeats the panel setup on the offscreen backend, since a screenshot needs rendered pixels.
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
    // The cell's name is looked up because it depends on the song list. Child 0 is the default
    // stage, so child 2 is the second song, and the wait above has to come first for it to exist.
    press("Stage/Bottom/Scroll/Viewport/Cells/" + catalogue("Stage")->cellContainer->child(2)->name());
    seconds(1);
    EXPECT_TRUE(std::filesystem::exists(shot("selection-stage")));
}

}  // namespace
