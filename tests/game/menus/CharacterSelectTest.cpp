/*
 * Checks the catalogue in which a player previews, unlocks and chooses a character or a stage.
 * Scenes are built as JSON by one function, so a test can vary the key prefix, the resource folder
 * and the cells. A test then opens the scene, clicks cells, presses the use or unlock action and
 * compares the buttons, labels, preview and stored settings. Previews load over several frames, so
 * the helpers wait after a click. A derived fixture fills the stage catalogue from the song list
 * instead of from fixed cells.
 */
#include "game/menus/CharacterSelect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterSelectCell.h"
#include "game/menus/MapSelectListLoad.h"
#include "game/core/GameConstants.h"
#include "game/online/AdsManager.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"
#include "game/play/LevelController.h"
#include "game/stage/BPMTick.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "nlohmann/json.hpp"

using engine::GameObject;
using engine::StoredSettings;
using game::CharacterSelect;
using game::CharacterSelectCell;
using nlohmann::json;

namespace {

// A price of 0 makes a locked cell one that an ad unlocks; a price above 0 makes it one that coins
// unlock.
struct CellSpec {
    std::string id;
    int price = 0;
};

// A cell's object is named after its id, with any '/' of a hostile id made harmless.
std::string objectName(std::string id) {
    // A slash would split the name when the object is looked up by path: ../songs/list becomes
    // .._songs_list. The cell's characterModel keeps the real id, and cell() uses this same
    // function to find the object again.
    for (char& ch : id)
        if (ch == '/') ch = '_';
    return id;
}

// One catalogue on a canvas: its cells in a row, the three buttons (hidden), the labels, a
// world preview holder and one object that the open catalogue hides.
json catalogueScene(const std::string& prefix, const std::string& folder, const std::vector<CellSpec>& cells,
                    const std::string& defaultId, bool loadAsync = true) {
    // Components refer to objects by path, so this has to match the names Canvas and Cat in the
    // tree returned below.
    const std::string cat = "Canvas/Cat";
    // Starts as an array so that a catalogue without cells gets an empty list of children and not
    // a null.
    json cellObjects = json::array();
    for (const auto& c : cells) {
        const std::string p = cat + "/Cells/" + objectName(c.id);
        // The JSON library reads a braced list as an object when every entry is a pair that starts
        // with a string, and as an array otherwise. Adding or dropping one pair of braces
        // therefore changes the kind of value.
        cellObjects.push_back({{"name", objectName(c.id)},
                               {"components",
                                {{{"type", "RectTransform"}},
                                 {{"type", "CharacterSelectCell"}, {"catalogue", cat}, {"characterModel", c.id}, {"price", c.price},
                                  {"displayName", "Name of " + c.id}, {"description", "About " + c.id},
                                  {"lockMark", p + "/Lock"}, {"selectMark", p + "/Select"}, {"activeMark", p + "/Active"}}}},
                               {"children", {{{"name", "Lock"}}, {{"name", "Select"}}, {{"name", "Active"}}}}});
    }
    auto text = [](const char* name) { return json{{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}; };
    // The catalogue's own component: keyPrefix goes in front of its settings keys, which lets two
    // catalogues store separate choices. The preview scale of 0.5 is multiplied into the
    // character's own scale.
    json catalogue = {{"type", "CharacterSelect"}, {"keyPrefix", prefix}, {"resourceFolder", folder}, {"loadAsync", loadAsync},
                      {"previewScale", 0.5}, {"defaultUnlocked", {defaultId}}, {"cellContainer", cat + "/Cells"},
                      {"previewHolder", "Holder"}, {"useButton", cat + "/Use"}, {"adsUnlockButton", cat + "/Ad"},
                      {"coinUnlockButton", cat + "/Coin"}, {"priceText", cat + "/Price"}, {"nameText", cat + "/Name"},
                      {"descriptionText", cat + "/Description"}, {"hideWhenOpen", {"Canvas/Entry"}}};
    // The order of the entries matters. StageCellsTest reaches the Cells object by number:
    // objects[1] is Canvas, its children[1] is Cat and that one's children[0] is Cells.
    return {{"objects",
             {{{"name", "Holder"}, {"position", {0, 1, 0}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Entry"}},
                 {{"name", "Cat"},
                  {"components", {{{"type", "RectTransform"}}, catalogue}},
                  {"children",
                   {{{"name", "Cells"}, {"components", {{{"type", "RectTransform"}}}}, {"children", cellObjects}},
                    {{"name", "Use"}, {"active", false}}, {{"name", "Ad"}, {"active", false}}, {{"name", "Coin"}, {"active", false}},
                    text("Price"), text("Name"), text("Description")}}},
                 {{"name", "Toasts"}, {"components", {{{"type", "RectTransform"}}, {{"type", "ToastHolder"}}}}}}}}}}};
}

class CharacterSelectTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    CharacterSelect& open(const json& scene) {
        load(scene.dump());
        step();
        catalogue = GameObject::FindByPath("Canvas/Cat")->GetComponent<CharacterSelect>();
        seconds(0.5);  // the first preview has loaded
        return *catalogue;
    }
    // Gives null for an id that has no cell object.
    CharacterSelectCell* cell(const std::string& id) {
        GameObject* object = GameObject::FindByPath("Canvas/Cat/Cells/" + objectName(id));
        return object ? object->GetComponent<CharacterSelectCell>() : nullptr;
    }
    // Calls the handler directly, without input, and waits for the preview to load. Tests that
    // need a load still under way call OnClick themselves.
    void click(const std::string& id) {
        cell(id)->OnClick();
        seconds(0.5);
    }
    bool shown(const std::string& path) { return GameObject::FindByPath(path)->activeSelf(); }
    // Which of the three buttons show: "Use", "Ad", "Coin" joined by spaces.
    std::string buttons() {
        // An empty result means that none of the three shows. The separator is added only after a
        // first name, so there is no leading space.
        std::string out;
        for (const char* b : {"Use", "Ad", "Coin"})
            if (shown(std::string("Canvas/Cat/") + b)) out += (out.empty() ? "" : " ") + std::string(b);
        return out;
    }
    // The holder sits beside the canvas and not under it, so a test that opens a second scene has
    // to destroy both.
    GameObject* holder() { return GameObject::FindByPath("Holder"); }
    std::string label(const char* name) { return GameObject::FindByPath(std::string("Canvas/Cat/") + name)->GetComponent<engine::Text>()->text; }

    CharacterSelect* catalogue = nullptr;
    testing_support::LogCapture log;
};

// One cell for each way in: default-bf is unlocked by default in these tests, be-may and
// robot-ti-hon have no price and need an ad, and dj-sam-set costs 5 coins.
const std::vector<CellSpec> kPlayerCells = {{"default-bf"}, {"be-may"}, {"dj-sam-set", 5}, {"robot-ti-hon"}};

TEST_F(CharacterSelectTest, KeysFollowThePrefixAndTheDefaultsAreUnlockedWhateverWasStored) {
    for (const std::string prefix : {"", "OP-"}) {
        SCOPED_TRACE("prefix '" + prefix + "'");
        // A stored 0 says locked, and opening the catalogue has to overwrite it with 1 for a
        // default id. be-may is unlocked in advance so that it can be used without an ad.
        StoredSettings::SetInt(prefix + "UnlockCharacterdefault-bf", 0);
        StoredSettings::SetInt(prefix + "UnlockCharacterbe-may", 1);
        CharacterSelect& c = open(catalogueScene(prefix, "chars", kPlayerCells, "default-bf"));
        EXPECT_EQ(StoredSettings::GetInt(prefix + "UnlockCharacterdefault-bf"), 1);
        // In the second pass the key without a prefix already holds be-may, so default-bf here
        // shows that the OP- key is the one being read.
        EXPECT_EQ(StoredSettings::GetString(prefix + "InUseCharacter"), "default-bf");
        click("be-may");
        c.OnPreviewUse();
        EXPECT_EQ(StoredSettings::GetString(prefix + "InUseCharacter"), "be-may");
        EXPECT_EQ(designEvents("Game:").back(), "design Game:" + prefix + "CharacterSelect:be-may 1");
        // Both roots go before the next pass, or lookups by path could find the objects of the
        // first scene.
        GameObject::DestroyImmediate(GameObject::FindByPath("Canvas"));
        GameObject::DestroyImmediate(holder());
    }
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "be-may") << "the two catalogues keep apart";
}

TEST_F(CharacterSelectTest, TheButtonsFitTheSelectedCell) {
    StoredSettings::SetInt("UnlockCharacterrobot-ti-hon", 1);
    open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    EXPECT_EQ(buttons(), "") << "the cell in use";
    const struct {
        const char* id;
        const char* buttons;
    } cases[] = {{"be-may", "Ad"}, {"dj-sam-set", "Coin"}, {"robot-ti-hon", "Use"}, {"default-bf", ""}};
    // The cell in use shows no button, an unlocked one shows Use, and a locked one shows Ad or
    // Coin depending on its price. The list ends on default-bf to show that the buttons go away
    // again on the way back.
    for (const auto& c : cases) {
        click(c.id);
        EXPECT_EQ(buttons(), c.buttons) << c.id;
        EXPECT_TRUE(cell(c.id)->isSelected);
        EXPECT_TRUE(shown("Canvas/Cat/Cells/" + std::string(c.id) + "/Select"));
    }
    // The loop ended on default-bf, so the priced cell is selected once more before its labels are
    // read.
    click("dj-sam-set");
    EXPECT_EQ(label("Price"), "5");
    EXPECT_EQ(label("Name"), "Name of dj-sam-set");
    EXPECT_EQ(label("Description"), "About dj-sam-set");
    EXPECT_TRUE(shown("Canvas/Cat/Cells/dj-sam-set/Lock"));
    // The active mark stays with the cell in use, even while another cell is selected.
    EXPECT_TRUE(shown("Canvas/Cat/Cells/default-bf/Active"));
}

TEST_F(CharacterSelectTest, ADifferentChoiceRaisesTheChangeOnceBeforeItIsStored) {
    StoredSettings::SetInt("UnlockCharacterrobot-ti-hon", 1);
    CharacterSelect& c = open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    std::vector<std::string> seenAtChange;
    // The listener reads the setting during the call, so it records what was stored at that
    // moment. The fallback (none) would tell a missing key from an old value.
    c.onChange.AddListener([&] { seenAtChange.push_back(StoredSettings::GetString("InUseCharacter", "(none)")); });
    c.OnPreviewUse();
    EXPECT_TRUE(seenAtChange.empty()) << "the cell already in use";
    click("robot-ti-hon");
    c.OnPreviewUse();
    // One entry holding the old id shows both that the change was raised once and that
    // robot-ti-hon was stored after it.
    EXPECT_EQ(seenAtChange, std::vector<std::string>{"default-bf"});
    EXPECT_TRUE(shown("Canvas/Cat/Cells/robot-ti-hon/Active"));
    EXPECT_FALSE(shown("Canvas/Cat/Cells/default-bf/Active"));
}

// What the settings file on disk holds for a key, as a process killed now would leave it.
std::optional<std::string> onDisk(const std::filesystem::path& file, const std::string& key) {
    // Reads through a second, read-only connection, so it sees what has been committed to the file
    // and not what the running program holds in memory. The result is empty if the file cannot be
    // opened, the query cannot be prepared or the key has no row.
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into the string first.
            if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
    }
    // SQLite can hand back a handle even when opening failed, so it is closed on both paths, and
    // closing a null handle does nothing. The statement has to be finalized before this, or the
    // close would be refused.
    sqlite3_close(db);
    return value;
}

TEST_F(CharacterSelectTest, APaidAdUnlocksAndChoosesAtOnceAndIsOnDiskBeforeAnySave) {
    startAds();
    CharacterSelect& c = open(catalogueScene("GF-", "chars", kPlayerCells, "default-bf"));
    click("be-may");
    // Drops the events sent so far, so that the list compared below holds only what the unlock
    // sends.
    analytics->clearEvents();
    c.OnPreviewUnlockWithAds();
    seconds(1.5);
    EXPECT_EQ(StoredSettings::GetInt("GF-UnlockCharacterbe-may"), 1);
    // The unlock also makes the character the one in use, without a call to OnPreviewUse; that is
    // why no button is left afterwards.
    EXPECT_EQ(StoredSettings::GetString("GF-InUseCharacter"), "be-may");
    EXPECT_EQ(designEvents("Game:"), std::vector<std::string>{"design Game:GF-CharacterUnlock:be-may 1"});
    EXPECT_EQ(buttons(), "");
    const auto file = test.dataDir() / "settings.db";
    // These check that a row exists, not what text form its value has.
    EXPECT_TRUE(onDisk(file, "GF-UnlockCharacterbe-may").has_value());
    EXPECT_TRUE(onDisk(file, "GF-InUseCharacter").has_value());
}

TEST_F(CharacterSelectTest, NoAdShowsTheToastAndStoresNothing) {
    CharacterSelect& c = open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    click("be-may");
    c.OnPreviewUnlockWithAds();  // no ads manager: nothing to show
    step();
    EXPECT_EQ(StoredSettings::GetInt("UnlockCharacterbe-may"), 0);
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "default-bf");
    std::vector<std::string> toasts;
    // The pool can hold entries that are no longer alive, hence the check before each one is read.
    // Comparing the whole list shows that exactly one toast came up.
    for (auto& toast : game::ToastManager::Instance()->pool.active())
        if (toast) toasts.push_back(toast->GetComponent<game::Toast>()->label->text);
    EXPECT_EQ(toasts, std::vector<std::string>{CharacterSelect::kNoAdToast});
    EXPECT_TRUE(designEvents("Game:").empty());
}

TEST_F(CharacterSelectTest, ACharacterPreviewIdlesOnItsOwnBeatAtItsScaleInFront) {
    open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    ASSERT_EQ(holder()->childCount(), 1u);
    GameObject* preview = holder()->child(0);
    auto* character = preview->GetComponent<game::Character>();
    ASSERT_NE(character, nullptr);
    auto* beat = preview->GetComponent<game::BPMTick>();
    ASSERT_NE(beat, nullptr);
    EXPECT_EQ(beat->bpm, 100);
    // The prefab's own scale is kept as a factor, so characters of different sizes keep their
    // proportions in the preview.
    EXPECT_FLOAT_EQ(preview->transform().localScale().x, character->characterScale * 0.5f);
    EXPECT_EQ(preview->transform().localPosition().x, 0.0f);
    EXPECT_EQ(preview->GetComponentInChildren<engine::SpriteRenderer>(true)->sortingOrder, 1000);
    int beats = 0;
    beat->onTick.add([&](int) { ++beats; });
    // At 100 bpm a beat takes 60 / 100 = 0.6 s, and 3.0 s hold 5 of them, wherever in a beat the
    // counting began.
    seconds(3.0);
    EXPECT_EQ(beats, 5) << "one beat every 0.6 s";
}

TEST_F(CharacterSelectTest, AStagePreviewShowsWithoutItsCharacters) {
    // A stage of two singers and no companion at all.
    test.writeContent("maps/duet-stage.prefab", R"json({"name": "Stage", "components": [
        {"type": "MapData", "player": "Stage/Player", "opponent": "Stage/Opponent"}], "children": [
        {"name": "Player", "prefab": "chars/default-bf"}, {"name": "Opponent", "position": [-2, 0, 0], "prefab": "chars/be-may"}]})json");
    open(catalogueScene("MAP-", "maps", {{"default-map"}, {"tutorial"}, {"duet-stage"}}, "default-map"));
    for (const char* id : {"default-map", "tutorial", "duet-stage"}) {
        click(id);
        ASSERT_EQ(holder()->childCount(), 1u) << id;
        auto* stage = holder()->child(0)->GetComponent<game::MapData>();
        ASSERT_NE(stage, nullptr) << id;
        // The companion may be null, as in duet-stage, so each pointer is tested first.
        // activeInHierarchy also accepts a character that is hidden through its parent.
        for (game::Character* c : {stage->player.get(), stage->opponent.get(), stage->girlfriend.get()})
            if (c) {
                EXPECT_FALSE(c->gameObject()->activeInHierarchy()) << id << " " << c->gameObject()->name();
            }
    }
}

// A stage cell is made from a song and holds no words of its own: the name and description
// labels show the previewed stage's, the built-in stages' in Vietnamese, and hide for a stage
// that has none rather than keep the previous cell's.
TEST_F(CharacterSelectTest, AStagesNameAndLineComeFromTheStageOrTheLabelsHide) {
    test.writeContent("maps/bare-stage.prefab", R"json({"name": "Stage", "components": [{"type": "MapData"}]})json");
    // The stage without words comes between two that have them: text left over from tutorial would
    // show on it, and default-map afterwards shows that hidden labels come back.
    open(catalogueScene("MAP-", "maps", {{"default-map"}, {"tutorial"}, {"bare-stage"}}, "default-map"));
    struct Case {
        const char* id;
        const char* name;
        const char* description;
    } cases[] = {
        {"tutorial", "Lớp Học Nhịp", "Bảng đen, bàn gỗ và chiếc máy đếm nhịp của thầy."},
        {"bare-stage", "", ""},
        {"default-map", "Sân Khấu Của Bài", "Mỗi bài hát diễn trên sân khấu của riêng nó."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        click(c.id);
        EXPECT_EQ(label("Name"), c.name);
        EXPECT_EQ(label("Description"), c.description);
        // The first character of an empty string is 0, so a label is expected to show exactly when
        // the case has text for it.
        EXPECT_EQ(shown("Canvas/Cat/Name"), *c.name != 0);
        EXPECT_EQ(shown("Canvas/Cat/Description"), *c.description != 0);
    }
}

TEST_F(CharacterSelectTest, ASecondClickDuringTheFirstLoadLeavesOnlyTheSecondPreview) {
    open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    // No frame passes between the two clicks, so the first load is still pending when the second
    // begins. Its late result must be dropped, or the holder would end up with two previews.
    cell("be-may")->OnClick();
    cell("robot-ti-hon")->OnClick();
    seconds(0.5);
    ASSERT_EQ(holder()->childCount(), 1u);
    // The copy is named after the prefab's root object, not after the cell's id.
    EXPECT_EQ(holder()->child(0)->name(), "RobotTiHon");
    EXPECT_EQ(catalogue->selectedCell.get(), cell("robot-ti-hon"));
}

// Once a preview's copy stands, its template goes, and so does what earlier previews held.
TEST_F(CharacterSelectTest, APreviewReleasesItsTemplateAndWhatEarlierPreviewsHeld) {
    open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    // Kept as a weak pointer so that the test is not an owner itself and can see when the last
    // owner lets go.
    std::weak_ptr<engine::Prefab> beMay = engine::Resources::Load<engine::Prefab>("chars/be-may");
    click("be-may");
    EXPECT_TRUE(beMay.expired());
    ASSERT_EQ(holder()->childCount(), 1u);
    auto* sprite = holder()->child(0)->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_TRUE(sprite && sprite->sprite);
    std::weak_ptr<engine::Sprite> beMaySprite = sprite->sprite;
    // A click between frames: the old copy goes at the end of the next frame, after the new
    // preview was made, so the preview after that lets go of what it held.
    click("robot-ti-hon");
    click("default-bf");
    EXPECT_TRUE(beMaySprite.expired());
    // The template and sprite were released by now, so this click has to load them from the start.
    click("be-may");
    ASSERT_EQ(holder()->childCount(), 1u) << "loaded again";
    EXPECT_EQ(holder()->child(0)->name(), "BeMay");
}

TEST_F(CharacterSelectTest, AMissingOrRefusedPreviewLogsAndKeepsTheSelection) {
    // The first id names nothing and the second climbs out of the resource folder; both must end
    // in the same error and leave the same state.
    for (const char* id : {"no-such-singer", "../songs/list"}) {
        SCOPED_TRACE(id);
        // The log is shared by both passes, so an error from the first would otherwise satisfy the
        // check in the second.
        log.clear();
        open(catalogueScene("", "chars", {{"default-bf"}, {id}}, "default-bf"));
        cell(id)->OnClick();
        seconds(0.5);
        EXPECT_TRUE(log.contains("Character selection khong ton tai trong Resources/chars. Kiem tra lai id cua nhan vat "
                                 "trong CharacterSelectCell->characterModel",
                                 engine::LogLevel::Error));
        // The default's preview is gone although its cell stays selected and its name stays on the
        // label.
        EXPECT_EQ(holder()->childCount(), 0u);
        EXPECT_EQ(catalogue->selectedCell.get(), cell("default-bf"));
        EXPECT_EQ(label("Name"), "Name of default-bf");
        GameObject::DestroyImmediate(GameObject::FindByPath("Canvas"));
        GameObject::DestroyImmediate(holder());
    }
}

TEST_F(CharacterSelectTest, AStoredChoiceMatchingNoCellSelectsNothing) {
    // The catalogue must not fall back to the default here: the unknown id stays stored, and no
    // cell is marked as in use.
    StoredSettings::SetString("InUseCharacter", "gone-singer");
    CharacterSelect& c = open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    EXPECT_EQ(c.selectedCell.get(), nullptr);
    EXPECT_EQ(holder()->childCount(), 0u);
    EXPECT_EQ(buttons(), "");
    for (const auto& spec : kPlayerCells) EXPECT_FALSE(cell(spec.id)->isInUse) << spec.id;
    // With no cell selected, both actions have to return before they touch the settings.
    c.OnPreviewUse();  // no cell: nothing happens
    c.OnPreviewUnlockWithAds();
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "gone-singer");
}

TEST_F(CharacterSelectTest, CloseAsksOneNonMainInterstitialAndShowsWhatOpenHid) {
    // These are shared by the whole program and set before the ads start, so that neither a time
    // gap nor a song count holds the ad back.
    game::GameConstants::InterstitialGapOther = 0;  // one is due
    game::GameConstants::SongsBeforeInterstitial = 0;
    startAds();
    CharacterSelect& c = open(catalogueScene("", "chars", kPlayerCells, "default-bf"));
    c.Open();
    EXPECT_FALSE(shown("Canvas/Entry"));
    seconds(6);  // past the quiet time after the ads manager's start
    c.Close();
    EXPECT_FALSE(shown("Canvas/Cat"));
    EXPECT_TRUE(shown("Canvas/Entry"));
    seconds(1);
    // The event carries NotMain and the ad network is counted as well, so a request that was
    // reported but never shown would be noticed.
    EXPECT_EQ(designEvents("Ads:ShowAds:NotMain").size(), 1u);
    EXPECT_EQ(primary->showCount(sdk::ads::AdFormat::Interstitial), 1);
}

// The stage catalogue's cells come from the song list.
class StageCellsTest : public CharacterSelectTest {
protected:
    json stageScene() {
        // No fixed cells are passed: the loader component added below makes them from the song
        // list.
        json scene = catalogueScene("MAP-", "maps", {}, "default-map");
        // A reference, so the components pushed here land in the scene that is returned.
        json& cells = scene["objects"][1]["children"][1]["children"][0];
        cells["components"].push_back({{"type", "MapSelectListLoad"}, {"catalogue", "Canvas/Cat"},
                                       {"templateObject", {{"prefab", "menus/StageCell"}}}});
        // The position test depends on these values: a child width of 230 and a spacing of 20 put
        // cells 250 apart after a padding of 10.
        cells["components"].push_back({{"type", "HorizontalLayoutGroup"}, {"spacing", 20}, {"padding", 10}, {"childWidth", 230}});
        return scene;
    }
    std::vector<std::string> cellTexts() {
        std::vector<std::string> out;
        GameObject* cells = GameObject::FindByPath("Canvas/Cat/Cells");
        for (size_t i = 0; i < cells->childCount(); ++i)
            out.push_back(cells->child(i)->GetComponentInChildren<engine::Text>(true)->text);
        return out;
    }
};

TEST_F(StageCellsTest, AnEmptySongListGivesTheOneDefaultCell) {
    open(stageScene());
    // With no level controller in the scene the list counts as empty. A cell's text is the singer,
    // a dashed line and the song name, which is blank for the default cell.
    EXPECT_EQ(cellTexts(), std::vector<std::string>{"Default Map\n-----------\n"});
    EXPECT_EQ(catalogue->selectedCell->characterModel, "default-map");
    EXPECT_TRUE(catalogue->selectedCell->isInUse);
}

TEST_F(StageCellsTest, EverySongBringsACellWithItsOpponentsPictureOrNone) {
    GameObject::Create("LevelController")->AddComponent<game::LevelController>();
    auto* level = game::LevelController::Instance.get();
    ASSERT_NE(level, nullptr);
    auto song = [](std::string id, std::string name, std::string singer, std::string icon) {
        auto s = std::make_shared<game::Song>();
        s->id = std::move(id);
        s->songName = std::move(name);
        s->singer = std::move(singer);
        s->opCharacterIcon = std::move(icon);
        return s;
    };
    // The list is filled before the scene opens, because the cells are made from it. Kelundo has
    // no icon path, which is the case where the picture has to be hidden.
    level->listLevel = {song("tutorial", "Hoc Nhip", "Thay Go Nhip", "icons/thay-go-nhip"),
                        song("kelundo", "Kelundo", "Be May", "")};
    open(stageScene());
    seconds(0.5);
    EXPECT_EQ(cellTexts(), (std::vector<std::string>{"Default Map\n-----------\n", "Thay Go Nhip\n-----------\nHoc Nhip",
                                                     "Be May\n-----------\nKelundo"}));
    // Child 0 is the default cell, so the songs start at child 1.
    auto* withIcon = GameObject::FindByPath("Canvas/Cat/Cells")->child(1)->GetComponent<CharacterSelectCell>();
    auto* without = GameObject::FindByPath("Canvas/Cat/Cells")->child(2)->GetComponent<CharacterSelectCell>();
    ASSERT_NE(withIcon->image.get(), nullptr);
    EXPECT_TRUE(withIcon->image->gameObject()->activeSelf());
    EXPECT_NE(withIcon->image->sprite, nullptr);
    EXPECT_FALSE(without->image->gameObject()->activeSelf());
    EXPECT_EQ(withIcon->characterModel, "tutorial");
    // Cells made from songs start locked, like any cell whose id is neither a default nor stored
    // as unlocked.
    EXPECT_TRUE(withIcon->isLocked);
    // The row lines the cells up as they arrive and grows to hold them.
    GameObject* row = GameObject::FindByPath("Canvas/Cat/Cells");
    // The three cells stand at 10, 260 and 510. The last one ends at 740, and the closing padding
    // of 10 gives the row its width of 750.
    for (size_t i = 0; i < row->childCount(); ++i)
        EXPECT_FLOAT_EQ(row->child(i)->GetComponent<engine::RectTransform>()->anchoredPosition.x, 10.0f + 250.0f * float(i));
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->sizeDelta.x, 10 + 3 * 230 + 2 * 20 + 10);
}

}  // namespace
