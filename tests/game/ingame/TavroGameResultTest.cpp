/*
 * Checks the panel shown at the end of a song: its text, the best score it stores, the standing it
 * works out and the banner it sets off. SetUp swaps the fixture's level for a week of two songs
 * and makes the second one current, so the singer being played differs from the week's first.
 * Tests set the results on the controller before showing the panel, because showing it fills the
 * text. A separate label for a stored best is tested at the end.
 */
#include "game/ingame/TavroGameResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGameFixture.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameStatic.h"
#include "game/ingame/HighScore.h"
#include "game/online/BannerAds.h"

using engine::GameObject;
using game::GameStatic;
using game::TavroGameResult;
using ingame_test::InGameFixture;

namespace {

class TavroGameResultTest : public ::testing::Test, public InGameFixture {
protected:
    void SetUp() override {
        // A week whose first song has another singer than the one played.
        auto songs = std::make_shared<game::SongData>();
        songs->AddSong("Opening", "", "Chi Mai", "w-first");
        songs->AddSong("Nang Ha", "", "Be Mây", "w-second");
        for (auto& song : songs->listSong) song->week = 1;
        GameObject::Destroy(level->gameObject());
        // A frame passes so that the old level controller is gone before the new one is made.
        frames(1);
        GameObject* levelObject = GameObject::Create("LevelController");
        // Inactive until songData is set, so the controller has its songs when it is switched on.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelController>();
        level->songData = songs;
        levelObject->SetActive(true);
        level->currentWeek = 1;
        level->StartGame(game::PlayMode::StoryMode, "", false);
        // Set after StartGame so that this choice stands: index 1 is Nang Ha by Be Mây, while
        // index 0 holds the week's first singer, Chi Mai.
        level->levelIndex = 1;
        hud = place("ingame/GameHud");
        ASSERT_NE(hud, nullptr);
        frames(1);
    }
    // Shows the result panel as the controller does at the end of a song.
    std::string showResult() {
        hud->Find("ResultPanel")->SetActive(true);
        // The frame lets the newly active panel start before its text is read.
        frames(1);
        return hud->Find("ResultPanel/Box/ResultText")->GetComponent<engine::Text>()->text;
    }

    GameObject* hud = nullptr;
};

TEST(TavroGameResultTop, TheStandingIsTheTruncatedRestClampedToOneToNinetyNine) {
    struct Case {
        float accuracy, perfect;
        int top;
    };
    // The rest is what the two rates lack of 100, added up: 97.53 and 80.25 give 2.47 + 19.75 =
    // 22.22, cut to 22. 99.99 and 99.5 leave 0.51, cut to 0 and raised to 1, while 50 and 10 leave
    // 140, lowered to 99.
    for (const Case& c : std::vector<Case>{{100, 100, 1}, {100, 0, 99}, {97.53f, 80.25f, 22}, {50, 10, 99}, {99.99f, 99.5f, 1}})
        EXPECT_EQ(TavroGameResult::TopPercent(c.accuracy, c.perfect), c.top) << c.accuracy << " " << c.perfect;
}

TEST_F(TavroGameResultTest, TheFourLinesShowTheSongAndABestThatIsStoredAtOnce) {
    controller->score = 123456;
    controller->misses = 3;
    controller->accuracy = 97.5f;
    EXPECT_EQ(showResult(),
              "Be Mây - Nang Ha\n"
              "Score:123,456 - <color=#FBEF73>High score: 123,456</color>\n"
              "<color=#FF5F5F>Misses:3</color> - Accuracy:97.5%\n"
              "<color=#4BCEFF>Top 99% player</color>");
    EXPECT_EQ(GameStatic::getHighScore("w-second"), 123456) << "a replay or home from here keeps the best shown";
    EXPECT_EQ(level->totalScore, 0) << "the totals are banked by the ways out";

    // A higher stored best is shown unchanged.
    GameStatic::saveHighScore("w-second", 999999);
    // The panel is already active, so its text is refreshed by a direct call. The song's 123,456
    // is below the stored best and must not replace it.
    hud->Find("ResultPanel")->GetComponent<TavroGameResult>()->UpdateInfo();
    const std::string text = hud->Find("ResultPanel/Box/ResultText")->GetComponent<engine::Text>()->text;
    // The closing < belongs to the colour tag and pins the end of the number, so a longer number
    // would not match.
    EXPECT_NE(text.find("High score: 999,999<"), std::string::npos) << text;
    EXPECT_EQ(GameStatic::getHighScore("w-second"), 999999);
}

TEST_F(TavroGameResultTest, TheBannerIsKeyedToTheWeeksFirstSingerBeforeItStarts) {
    auto* banner = hud->Find("ResultPanel/Box/ResultBanner/Widget")->GetComponent<game::BannerAds>();
    ASSERT_NE(banner, nullptr);
    // The widget has to be off until the panel is shown, because its id must be set before it
    // starts.
    ASSERT_FALSE(banner->gameObject()->activeSelf());
    // Everything a picked banner needs to show and be tapped is there.
    EXPECT_TRUE(banner->requestBanners);
    ASSERT_TRUE(banner->panel && banner->image && banner->label);
    EXPECT_NE(banner->panel->GetComponent<engine::Button>(), nullptr);
    showResult();
    EXPECT_EQ(banner->id, "result-Chi Mai");
    EXPECT_TRUE(banner->gameObject()->activeSelf());
}

TEST_F(TavroGameResultTest, AHighScoreLabelShowsTheStoredBestAndHidesAtZero) {
    GameObject* object = GameObject::Create("Highscore");
    auto* label = GameObject::Create("Label", object)->AddComponent<engine::Text>();
    auto* own = object->AddComponent<engine::Text>();
    auto* high = object->AddComponent<game::HighScore>();
    // No frame has passed yet, so this direct call is what gives the component its key; the start
    // that comes later reads it again.
    high->RefreshInfo("week-7");
    EXPECT_EQ(own->text, "Highscore: 0") << "hidden, it writes its own label";
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(high->key, "week-7");
    GameStatic::saveHighScore("week-7", 12500);
    object->SetActive(true);
    frames(1);  // its own start refreshes with the stored key
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(own->text, "Highscore: 12,500") << "shown, the first active label is its own";
    EXPECT_EQ(label->text, "");
}

}  // namespace
