// The HUD's info line on a 540 x 960 phone: for every built-in song, with the widest numbers a
// song can show, the two lines stay two lines, both drawn, inside the strip and clear of the
// pause button.
#include <gtest/gtest.h>

#include <filesystem>

#include "InGameFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SongData.h"
#include "game/ingame/GameUI.h"

using engine::GameObject;
using ingame_test::InGameFixture;

namespace {

class InfoLineTest : public ::testing::Test, public InGameFixture {
protected:
    InfoLineTest() : InGameFixture(engine::RenderBackendKind::Offscreen) {}
};

TEST_F(InfoLineTest, TheLongestSongsInfoFitsItsStrip) {
    if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "Data/SongData.json"))
        GTEST_SKIP() << "this build made no content";
    auto songs = engine::Resources::Load<game::SongData>("Data/SongData");
    ASSERT_NE(songs, nullptr);
    GameObject* hud = place("ingame/GameHud");
    ASSERT_NE(hud, nullptr);
    auto* ui = hud->GetComponent<game::GameUI>();
    auto* label = hud->Find("SafeArea/InfoLine")->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    auto* box = label->GetComponent<engine::RectTransform>();
    auto* pause = hud->Find("SafeArea/PauseButton")->GetComponent<engine::RectTransform>();
    frames(1);
    // The strip's width in screen pixels: within the screen, and the text no smaller than 36 units.
    const float scale = 540.0f / 1080.0f;
    EXPECT_GE(label->fontSize, 36);
    // The built-in list in place of the fixture's one song.
    level->songData = songs;
    level->UpdateListSong();
    controller->score = 0;
    controller->misses = 999;
    controller->accuracy = 99.99f;
    controller->speedRate = 2.5f;
    ASSERT_FALSE(songs->listSong.empty());
    for (const auto& song : songs->listSong) {
        level->StartGame(game::PlayMode::FreePlay, song->id, false);
        ASSERT_EQ(level->GetCurrentSong()->id, song->id);
        // A start sets the running total to 0: the widest comes after it.
        level->totalScore = 99999999;
        ui->UpdateScoreInfo();
        frames(1);
        EXPECT_EQ(label->layout().lineCount(), 2) << label->text;
        EXPECT_EQ(label->shownLineCount(), 2) << label->text;
        EXPECT_LE(label->preferredWidth() * scale, 540.0f) << label->text;
        // Centred in its box, the widest line ends before the pause button begins.
        const float right = box->screenRect().center().x + float(label->layout().width()) / 2;
        EXPECT_LE(right, pause->screenRect().x + 0.5f) << label->text;
    }
}

}  // namespace
