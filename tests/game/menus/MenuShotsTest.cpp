/*
 * Draws the menu screens into offscreen frames and checks single pixels of them beside the state
 * of the objects, so that something active but not drawn is noticed. Each test loads a scene by
 * name or from inline JSON, sends input and runs it with play(), then lets fades and pop-ins
 * finish before shot() steps one more frame and saves it. Pixels are compared within a tolerance
 * against a neighbour, an earlier frame or the background colour. Some frames are only saved, to
 * be looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../engine/render/PixelProbe.h"
#include "MenuAdsFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/menus/FreePlayController.h"
#include "game/menus/ListSongController.h"
#include "game/menus/SongUI.h"
#include "game/menus/TabHeader.h"
#include "game/ui/RatePopup.h"
#include "game/menus/TestCharacterController.h"
#include "game/play/LevelController.h"

using engine::GameObject;
using testing_support::PixelProbe;

namespace {

// The menu screens drawn offscreen on a 540 x 960 phone. IVORAK_SHOTS_DIR keeps the frames.
class MenuShotsTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    // The fixture builds its engine in its constructor and takes the null backend by default, so
    // the drawing backend has to be chosen here and not in SetUp.
    MenuShotsTest() : MenuAdsFixture(engine::RenderBackendKind::Offscreen) {}
    void SetUp() override { recordScenes({"Game", "ModeSelect"}); }
};

TEST_F(MenuShotsTest, HomeAndItsSettingsPanel) {
    engine::StoredSettings::SetInt(game::RatePopup::kRatedKey, 1);  // no rate popup over the screen
    loadScene("Home");
    seconds(1.5);  // the overlay that brought the player here has faded out, the title is in
    PixelProbe home(shot("home"));
    ASSERT_TRUE(home.ok());
    // The play button's right end, 75 px below the middle, against the background beside it.
    const engine::Color button = home.at(390, 405);
    // Pixel y is counted from the bottom: the middle of a 960 px frame is 480, and 480 - 75 = 405.
    // The second sample lies 80 px to the right on the same row.
    EXPECT_FALSE(PixelProbe::near(button, home.at(470, 405), 0.1f)) << "the play button stands out";

    input().press("HomeCanvas/SettingsButton");
    play();
    seconds(0.4);
    PixelProbe settings(shot("home-settings"));
    // The same pixel as in the first frame, compared with the colour kept from it.
    EXPECT_FALSE(PixelProbe::near(settings.at(390, 405), button, 0.1f)) << "the panel covers the play button";
}

TEST_F(MenuShotsTest, TheBoostBarAboveTheStartControls) {
    load(R"json({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera2D", "orthographicSize": 5, "backgroundColor": "#1C1433"}]},
      {"name": "LevelController", "components": [{"type": "LevelController", "songData": "Data/SongData"}]}]})json");
    step();
    // Set before the bar is loaded, so the active mark checked below shows that the bar takes up a
    // boost already owned.
    game::LevelController::Instance->isBoostSpeedUp = true;  // bought on an earlier visit
    load(R"json({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                                              "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
       "children": [{"name": "BoostBar", "prefab": "menus/BoostBar"}]}]})json");
    step(2);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/BoostBar/SpeedUp/ActiveMark")->activeSelf());
    PixelProbe bar(shot("boost-bar"));
    ASSERT_TRUE(bar.ok());
    // The camera's #1C1433, which the pixel would keep if nothing were drawn there. The canvas
    // scales by width, 540 / 1080 = 0.5, so pixel (65, 225) is canvas point (130, 450) from the
    // lower left corner.
    const engine::Color background = engine::Color::fromBytes(0x1C, 0x14, 0x33);
    EXPECT_FALSE(PixelProbe::near(bar.at(65, 225), background, 0.1f)) << "the health button, 210 px from the bottom";
}

}  // namespace

namespace {

TEST_F(MenuShotsTest, TheCharacterTestSceneSingsFromTheKeys) {
    loadScene("CharacterTest");
    step(2);
    auto* harness = engine::GameObject::FindObjectOfType<game::TestCharacterController>();
    ASSERT_NE(harness, nullptr);
    ASSERT_NE(harness->character.get(), nullptr) << "the scene's character is driven";
    input().key("1");
    input().key("left", 2, 1);
    play();
    EXPECT_TRUE(harness->isSingMode);
    PixelProbe frame(shot("character-test"));
    ASSERT_TRUE(frame.ok());
    const engine::Color background = engine::Color::fromBytes(0x1C, 0x14, 0x33);
    EXPECT_FALSE(PixelProbe::near(frame.at(270, 300), background)) << "the character stands mid-screen";
}

}  // namespace

namespace {

// The song list, reached as a player reaches it: the list, a search typed into the field with
// and without results, and the popup of a song just unlocked.
TEST_F(MenuShotsTest, TheSongListItsSearchAndTheUnlockPopup) {
    loadScene("LevelSelect");
    seconds(1);
    auto* list = GameObject::FindObjectOfType<game::ListSongController>();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->shownSongs.size(), 24u);
    ASSERT_TRUE(PixelProbe(shot("song-list")).ok());

    const std::string bar = "Canvas/SafeArea/SearchBar/";
    // The field is pressed first so that the typed text goes to it. The search is in lower case
    // and still has to find the singer's capitals.
    input().press(bar + "Search");
    input().typeText("bé mây", 2);
    play();
    EXPECT_EQ(list->shownSongs.size(), 3u) << "the three songs of Bé Mây";
    EXPECT_FALSE(GameObject::FindByPath("Canvas/SafeArea/NoResult")->activeSelf());
    shot("song-search");

    // Added to what the field already holds, so the search becomes "bé mây xyz" and matches
    // nothing.
    input().typeText(" xyz");
    play();
    EXPECT_TRUE(list->shownSongs.empty());
    EXPECT_TRUE(GameObject::FindByPath("Canvas/SafeArea/NoResult")->activeSelf());
    seconds(1);
    shot("song-search-none");

    input().key("return");
    play();
    auto* screen = GameObject::FindObjectOfType<game::FreePlayController>();
    // The unlocked song is put in the list by hand and the check called directly, so the popup can
    // be seen without earning a song.
    screen->listUnlockSongID = {"be-may_keo-bong-gon-biet-bay"};
    screen->checkAndShowUnlockSong();
    seconds(1);
    EXPECT_TRUE(GameObject::FindByPath("Canvas/SafeArea/UnlockPopup")->activeSelf());
    shot("song-unlock-popup");
    input().press("Canvas/SafeArea/UnlockPopup/Panel/Close");
    play();
    EXPECT_FALSE(GameObject::FindByPath("Canvas/SafeArea/UnlockPopup")->activeSelf());
}

}  // namespace
