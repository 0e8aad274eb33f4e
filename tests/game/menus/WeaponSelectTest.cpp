/*
 * Exercises the weapon screen on a small scene with one character, three weapons and a cell for
 * each, checking both what is shown and what is stored. SetUp loads the scene, opens the screen
 * and leaves light-blade unlocked, in use and selected. From there a click moves the selection and
 * the preview, while the stored "InUseWeapon" changes when a weapon is really taken into use.
 * Tests call the click and button handlers directly and then read object states, settings and
 * analytics events.
 */
#include "game/menus/WeaponSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/menus/PlayerProperty.h"
#include "game/menus/WeaponProperty.h"
#include "game/menus/WeaponSelectCell.h"

using engine::GameObject;
using engine::StoredSettings;
using game::WeaponSelect;
using game::WeaponSelectCell;

namespace {

// Three weapons held by a marked character, one cell each.
constexpr const char* kScene = R"json({"objects": [
  {"name": "Holder", "children": [{"name": "Hero", "components": [{"type": "PlayerProperty"}], "children": [
     {"name": "light-blade", "components": [{"type": "WeaponProperty"}]},
     {"name": "star-fan", "active": false, "components": [{"type": "WeaponProperty"}]},
     {"name": "thunder-mic", "active": false, "components": [{"type": "WeaponProperty"}]}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
   {"name": "Weapons", "components": [{"type": "RectTransform"},
      {"type": "WeaponSelect", "defaultWeapons": ["light-blade"], "cellContainer": "Canvas/Weapons/Cells",
       "characterHolder": "Holder", "useButton": "Canvas/Weapons/Use", "adsUnlockButton": "Canvas/Weapons/Ad",
       "coinUnlockButton": "Canvas/Weapons/Coin"}],
    "children": [
     {"name": "Cells", "children": [
       {"name": "A", "components": [{"type": "WeaponSelectCell", "catalogue": "Canvas/Weapons", "weaponObject": "Holder/Hero/light-blade",
                                     "lockMark": "Canvas/Weapons/Cells/A/Lock", "activeMark": "Canvas/Weapons/Cells/A/Active"}],
        "children": [{"name": "Lock"}, {"name": "Active"}]},
       {"name": "B", "components": [{"type": "WeaponSelectCell", "catalogue": "Canvas/Weapons", "weaponObject": "Holder/Hero/star-fan",
                                     "lockMark": "Canvas/Weapons/Cells/B/Lock", "activeMark": "Canvas/Weapons/Cells/B/Active"}],
        "children": [{"name": "Lock"}, {"name": "Active"}]},
       {"name": "C", "components": [{"type": "WeaponSelectCell", "catalogue": "Canvas/Weapons", "weaponObject": "Holder/Hero/thunder-mic",
                                     "price": 5}]}]},
     {"name": "Use", "active": false}, {"name": "Ad", "active": false}, {"name": "Coin", "active": false}]}]}]})json";

class WeaponSelectTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override {
        load(kScene);
        step();
        weapons = GameObject::FindByPath("Canvas/Weapons")->GetComponent<WeaponSelect>();
        // Opened after a first frame, so the scene's components have had their start before the
        // screen picks its selected cell.
        weapons->Open();
        step();
    }
    WeaponSelectCell* cell(const char* name) { return GameObject::FindByPath(std::string("Canvas/Weapons/Cells/") + name)->GetComponent<WeaponSelectCell>(); }
    bool shown(const std::string& path) { return GameObject::FindByPath(path)->activeSelf(); }

    WeaponSelect* weapons = nullptr;
    // Being a member, the capture begins before SetUp and also holds messages from loading and
    // opening. Checks on it therefore look for a given message and do not count.
    testing_support::LogCapture log;
};

TEST_F(WeaponSelectTest, AfterSetUpTheDefaultsAreUnlockedAndTheWeaponInUseIsSelected) {
    // The key is the prefix joined directly to the weapon's id. light-blade gets its entry because
    // the scene lists it in defaultWeapons; star-fan is not listed, so cell B keeps its lock.
    EXPECT_EQ(StoredSettings::GetInt("UnlockWeaponlight-blade"), 1);
    EXPECT_EQ(StoredSettings::GetString("InUseWeapon"), "light-blade");
    EXPECT_EQ(weapons->selectedCell.get(), cell("A"));
    EXPECT_TRUE(shown("Canvas/Weapons/Cells/A/Active"));
    EXPECT_FALSE(shown("Canvas/Weapons/Cells/A/Lock"));
    EXPECT_TRUE(shown("Canvas/Weapons/Cells/B/Lock"));
    EXPECT_EQ(weapons->GetWeapon(), GameObject::FindByPath("Holder/Hero/light-blade"));
}

TEST_F(WeaponSelectTest, AClickSelectsTheCellAndShowsItsWeaponAlone) {
    // Cell C has a price of 5, so the coin button is offered and not the ad button. It also names
    // no lock or active mark, so selecting must work without them.
    cell("C")->OnClick();
    EXPECT_EQ(weapons->selectedCell.get(), cell("C"));
    EXPECT_TRUE(shown("Canvas/Weapons/Coin"));
    EXPECT_FALSE(shown("Canvas/Weapons/Ad"));
    EXPECT_TRUE(shown("Holder/Hero/thunder-mic"));
    EXPECT_FALSE(shown("Holder/Hero/light-blade"));
    EXPECT_EQ(StoredSettings::GetString("InUseWeapon"), "light-blade") << "a click chooses nothing";
}

TEST_F(WeaponSelectTest, APaidAdUnlocksAndUsesTheSelectedWeapon) {
    startAds();
    // Cell B is locked and has no price, which makes the ad button the one on offer.
    cell("B")->OnClick();
    EXPECT_TRUE(shown("Canvas/Weapons/Ad"));
    weapons->OnPreviewUnlockWithAds();
    // Leaves time for the ad to run to its reward, which both unlocks star-fan and takes it into
    // use.
    seconds(1.5);
    EXPECT_EQ(StoredSettings::GetInt("UnlockWeaponstar-fan"), 1);
    EXPECT_EQ(StoredSettings::GetString("InUseWeapon"), "star-fan");
    // Comparing the whole list also catches a second unlock event for the same ad.
    EXPECT_EQ(designEvents("Game:"), std::vector<std::string>{"design Game:WeaponUnlock:star-fan 1"});
    EXPECT_TRUE(shown("Canvas/Weapons/Cells/B/Active"));
    // The weapon is already in use after the reward, so there is nothing left for the use button
    // to do.
    EXPECT_FALSE(shown("Canvas/Weapons/Use"));
}

TEST_F(WeaponSelectTest, NamesReadWithSpacesAndAHolderWithoutAMarkerIsReported) {
    // Hyphens become spaces in the name for display, while the id keeps them, since the stored
    // keys are built from the id.
    EXPECT_EQ(cell("A")->GetDisplayName(), "light blade");
    EXPECT_EQ(cell("A")->GetId(), "light-blade");
    EXPECT_EQ(GameObject::FindByPath("Holder/Hero/star-fan")->GetComponent<game::WeaponProperty>()->weaponName(), "star fan");

    // Removes just the marker component; Hero and its weapons stay in the scene. The click that
    // follows can no longer find the character through Holder, and the error has to name that
    // holder.
    GameObject::DestroyImmediate(GameObject::FindByPath("Holder/Hero")->GetComponent<game::PlayerProperty>());
    cell("B")->OnClick();
    EXPECT_TRUE(log.contains("Khong tim thay PlayerProperty cho nhan vat Holder", engine::LogLevel::Error));
    EXPECT_EQ(weapons->selectedCell.get(), cell("B")) << "the cell is still selected";
}

TEST_F(WeaponSelectTest, HandlersWithoutASelectedCellDoNothing) {
    weapons->selectedCell = nullptr;
    weapons->OnPreviewUse();
    // A null cell is passed together with a success flag of true, so the flag alone must not
    // unlock or store a thing.
    weapons->OnCellUnlock(nullptr, true);
    weapons->OnPreviewUnlockWithAds();
    step();
    // Still the value SetUp left behind, so none of the three handlers wrote a weapon.
    EXPECT_EQ(StoredSettings::GetString("InUseWeapon"), "light-blade");
    EXPECT_TRUE(designEvents("Game:").empty());
}

}  // namespace
