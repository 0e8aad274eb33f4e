/*
 * Checks the widget that picks which of two characters the player takes, where the second may have
 * to be unlocked with a rewarded ad. The fixture loads the widget's prefab on a bare canvas, binds
 * songs to it with Init and presses its sides by direct calls. The choice is read from the marks
 * on screen and the unlock from the store. The last test puts it on one screen with the difficulty
 * selector and taps both.
 */
#include "game/menus/SwapCharacterSelect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "MenuFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/Song.h"
#include "game/menus/SelectMode.h"

using engine::Color;
using engine::GameObject;
using engine::StoredSettings;
using game::Song;
using game::SwapCharacterSelect;
using Outcome = menus_test::ScriptedAds::Rewarded;

namespace {

// Both icons are set to pictures the widget can load; the test for a missing icon replaces one of
// them. Whether the second side is free depends on the id passed in.
std::shared_ptr<Song> song(const std::string& id) {
    auto s = std::make_shared<Song>(id, "", "Name of " + id, "Singer", false, false, true, true);
    s->myCharacterIcon = "icons/default-bf";
    s->opCharacterIcon = "icons/be-may";
    return s;
}

class SwapCharacterSelectTest : public ::testing::Test {
protected:
    SwapCharacterSelectTest() {
        ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                   "children": [{"prefab": "menus/SideSelector"}]}]})");
        ui.step();
        side = GameObject::FindByPath("Canvas/SideSelector")->GetComponent<SwapCharacterSelect>();
    }
    // "1" or "2" from the marks; the flag must agree.
    std::string chosen() const {
        // Exactly one mark must be lit, and the second mark must match the flag. Both lit, none
        // lit or a flag that disagrees gives "mixed", which fails every comparison with "1" or
        // "2".
        const bool one = side->myCharacterSelected->activeSelf();
        const bool two = side->opCharacterSelected->activeSelf();
        if (one == two || two != side->isSwapCharacter) return "mixed";
        return one ? "1" : "2";
    }
    // Each call also checks the picture's colour: black while the lock is shown, white once it is
    // gone.
    bool locked() const {
        const bool mark = side->opCharacterLock->activeSelf();
        EXPECT_EQ(side->opCharacterImage->color, mark ? Color::black() : Color::white());
        return mark;
    }
    // Asks whether the key exists at all, so even a stored 0 would count as something written.
    static bool stored(const std::string& id) { return StoredSettings::HasKey("IsUnlockChar2" + id); }

    menus_test::MenuFixture ui;
    SwapCharacterSelect* side = nullptr;
};

TEST_F(SwapCharacterSelectTest, TheFreeSongsAreOpenWithoutAnAdOrAnythingStored) {
    for (const char* id : {"tutorial", "kelundo"}) {
        SCOPED_TRACE(id);
        side->Init(song(id));
        EXPECT_FALSE(locked());
        EXPECT_EQ(chosen(), "1");
        side->SelectChar2();
        EXPECT_EQ(chosen(), "2");
        // The side was used and still nothing is stored: these two ids are free by themselves, not
        // through a recorded unlock.
        EXPECT_FALSE(stored(id));
    }
    EXPECT_TRUE(ui.ads->calls.empty());
}

TEST_F(SwapCharacterSelectTest, AnAdBuysTheSideForGoodAndAFailedOrSkippedOneBuysNothing) {
    // The same song object is kept for the whole test, because it is bound a second time after the
    // unlock.
    auto paid = song("paid-song");
    side->Init(paid);
    EXPECT_TRUE(locked());

    struct Case {
        Outcome outcome;
        const char* toast;
    };
    for (const Case c : {Case{Outcome::Failure, "No ads! Please try again later!"},
                         Case{Outcome::Skip, "You skip ads! Finish ads to unlock character!"}}) {
        SCOPED_TRACE(c.toast);
        ui.ads->rewarded = c.outcome;
        // The count is taken before each press, so the check below asks for exactly one new ad
        // request, even after an earlier attempt failed.
        const size_t asked = ui.ads->calls.size();
        side->SelectChar2();
        EXPECT_EQ(ui.ads->calls.size(), asked + 1) << "every press asks again";
        EXPECT_EQ(ui.ads->calls.back(), "ShowRewardedAd(hideLoading)");
        EXPECT_EQ(ui.toasts().back(), c.toast);
        EXPECT_EQ(chosen(), "1");
        EXPECT_TRUE(locked());
        EXPECT_FALSE(stored("paid-song"));
    }
    // The purchase event belongs to a finished ad, so the two attempts without one leave the list
    // empty.
    EXPECT_TRUE(ui.events().empty());

    ui.ads->rewarded = Outcome::Success;
    side->SelectChar2();
    EXPECT_EQ(chosen(), "2");
    EXPECT_FALSE(locked());
    EXPECT_EQ(StoredSettings::GetInt("IsUnlockChar2paid-song", 0), 1);
    EXPECT_EQ(ui.events(), (std::vector<std::string>{"SwapCharacter:Unlock:paid-song"}));

    // Side 1 again, then a new binding: always side 1, and the side stays open with no ad.
    side->SelectChar1();
    EXPECT_EQ(chosen(), "1");
    side->SelectChar2();
    // Side 2 is selected when the song is bound again, so the return to side 1 comes from Init and
    // not from an earlier choice.
    side->Init(paid);
    EXPECT_EQ(chosen(), "1");
    side->SelectChar2();
    EXPECT_EQ(chosen(), "2");
    // The three requests are the failed, the skipped and the successful one; the presses after the
    // unlock added none.
    EXPECT_EQ(ui.ads->count("ShowRewardedAd(hideLoading)"), 3);

    ui.test.restart();
    EXPECT_EQ(StoredSettings::GetInt("IsUnlockChar2paid-song", 0), 1);
    // A newly made song with the same id finds the side open, so the unlock lives in the store and
    // not in the song object.
    EXPECT_TRUE(song("paid-song")->IsCharacter2Unlocked());
}

TEST_F(SwapCharacterSelectTest, ARowReboundWhileTheAdShowsUnlocksTheSongThatWasPressed) {
    auto first = song("first-song");
    auto second = song("second-song");
    // The list glides on and reuses the row while the ad shows.
    ui.ads->onRewardedAsked = [&] { side->Init(second); };
    side->Init(first);
    side->SelectChar2();
    EXPECT_TRUE(first->IsCharacter2Unlocked());
    EXPECT_FALSE(second->IsCharacter2Unlocked());
    EXPECT_EQ(chosen(), "1");
    EXPECT_TRUE(locked());
    EXPECT_EQ(ui.events(), (std::vector<std::string>{"SwapCharacter:Unlock:first-song"}));
}

TEST_F(SwapCharacterSelectTest, IconsComeFromTheSongAndAMissingOneKeepsTheSpriteWithAWarning) {
    side->Init(song("kelundo"));
    // Both pictures must be present first, or the comparison below could pass by matching two
    // empty sprites.
    ASSERT_TRUE(side->myCharacterImage->sprite);
    ASSERT_TRUE(side->opCharacterImage->sprite);
    auto kept = side->opCharacterImage->sprite;
    auto broken = song("broken");
    broken->opCharacterIcon = "icons/nobody-here";
    testing_support::LogCapture log;
    side->Init(broken);
    EXPECT_EQ(side->opCharacterImage->sprite, kept);
    EXPECT_TRUE(log.contains("icons/nobody-here", engine::LogLevel::Warning));
}

// The two widgets as a player meets them: arrows and side buttons pressed on screen.
TEST(MenuWidgetsTest, TheArrowsAndSideButtonsRespondToTaps) {
    menus_test::MenuFixture ui(engine::RenderBackendKind::Offscreen);
    // The difficulty is set before the scene loads because the selector takes its starting mode
    // from it: easy gives mode 0.
    ui.level().difficulty = game::Difficulty::easy;
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}],
      "children": [
        {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                        {"type": "Image", "color": "#2A2F4A"}]},
        {"name": "Top", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [640, 120]}],
         "children": [{"prefab": "menus/DifficultySelector"}]},
        {"name": "Bottom", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [300, 150]}],
         "children": [{"prefab": "menus/SideSelector"}]}]}]})");
    ui.step();
    auto* mode = GameObject::FindByPath("Canvas/Top/DifficultySelector")->GetComponent<game::SelectMode>();
    auto* side = GameObject::FindByPath("Canvas/Bottom/SideSelector")->GetComponent<SwapCharacterSelect>();
    // This song's second side is free, so the side taps further down ask for no ad.
    side->Init(song("kelundo"));
    EXPECT_EQ(mode->currentMode, 0);

    ui.input().press("Canvas/Top/DifficultySelector/NextButton");
    ui.play();
    EXPECT_EQ(mode->currentMode, 1);
    ui.input().press("Canvas/Top/DifficultySelector/PreviousButton");
    ui.play();
    // The mode went from 0 to 1 and back to 0; one more step back wraps round to 2, the last mode.
    ui.input().press("Canvas/Top/DifficultySelector/PreviousButton");
    ui.play();
    EXPECT_EQ(mode->currentMode, 2);
    // Each of the three arrow presses asked for an ad, including the one that wrapped round.
    EXPECT_EQ(ui.ads->count("ShowAdsAndLoading"), 3);

    ui.input().press("Canvas/Bottom/SideSelector/OpCharacter");
    ui.play();
    EXPECT_TRUE(side->isSwapCharacter);
    ui.input().press("Canvas/Bottom/SideSelector/MyCharacter");
    ui.play();
    EXPECT_FALSE(side->isSwapCharacter);
    // Leaves the second side selected for the screenshot.
    ui.input().press("Canvas/Bottom/SideSelector/OpCharacter");
    ui.play();

    EXPECT_TRUE(ui.screenshot("menu-widgets.png"));
}

}  // namespace
