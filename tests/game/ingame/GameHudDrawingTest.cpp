/*
 * Draws the HUD and the rating popup offscreen, saves frames as PNG files and checks the colour of
 * chosen pixels. The camera clears to one known colour: a pixel that still has it shows the bare
 * stage, and another colour there means that a panel dims it. SetUp brings the HUD to normal play,
 * and each test then opens panels one after another, closing or leaving the last one before the
 * next picture. Positions are pixels of the 540 x 960 frame, with y counted from the bottom.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../engine/render/PixelProbe.h"
#include "InGameFixture.h"
#include "engine/render/Camera2D.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/HealthBar.h"
#include "game/stage/TextScoreBonusEffect.h"

using engine::Color;
using engine::GameObject;
using ingame_test::InGameFixture;
using testing_support::PixelProbe;

namespace {

// The HUD drawn offscreen on a 540 x 960 phone (half the canvas's 1080 x 1920 units). Set
// IVORAK_SHOTS_DIR to keep the frames for a look.
class GameHudDrawingTest : public ::testing::Test, public InGameFixture {
protected:
    // The drawing backend is chosen on construction, before SetUp places anything.
    GameHudDrawingTest() : InGameFixture(engine::RenderBackendKind::Offscreen) {}
    void SetUp() override {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->transform().setPosition({0, 0, -10});
        camera->AddComponent<engine::Camera2D>()->backgroundColor = Color::fromBytes(0x30, 0x28, 0x50);
        hud = place("ingame/GameHud");
        // A fatal failure here ends SetUp and gtest then skips the test body, so nothing later
        // meets a null HUD.
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<game::GameUI>();
        frames(1);
        hud->Find("SafeArea/HealthBar")->GetComponent<game::HealthBar>()->Reset(nullptr);
        // The info line adds the total and the song's score, so it reads 15,456.
        level->totalScore = 12000;
        controller->score = 3456;
        controller->misses = 3;
        controller->accuracy = 97.5f;
        controller->speedRate = 1.6f;
        ui->UpdateScoreInfo();
        ui->EndAnimation();
        seconds(0.6);
    }
    // Runs one frame first, so that changes made just before the call are in the picture. The
    // probe reads the saved file, not the live screen.
    PixelProbe shot(const std::string& name) {
        frames(1);
        auto file = test.dataDir() / (name + ".png");
        EXPECT_TRUE(render()->backend().saveScreenshot(file));
        // Without the variable nothing is copied. With it, the folder must already exist, since
        // copy_file throws when it cannot write there; pictures of an earlier run are replaced.
        if (const char* keep = std::getenv("IVORAK_SHOTS_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return PixelProbe(file);
    }
    engine::RenderModule* render() { return test.engine().module<engine::RenderModule>(); }

    GameObject* hud = nullptr;
    game::GameUI* ui = nullptr;
};

TEST_F(GameHudDrawingTest, PlayCountInPauseAndGameOverEachShowWhatThePlayerNeeds) {
    // The colour that SetUp gave the camera.
    const Color background = Color::fromBytes(0x30, 0x28, 0x50);
    const Color green = Color::fromBytes(0x3C, 0xC3, 0x7A), red = Color::fromBytes(0xE8, 0x48, 0x4F);
    const Color ready = Color::fromBytes(0x9B, 0xE3, 0x4A), pink = Color::fromBytes(0xF0, 0x4F, 0xB5);

    PixelProbe play = shot("hud-play");
    ASSERT_TRUE(play.ok());
    // The bar at half health: red on the left half, green on the right, at y 125 from the bottom.
    EXPECT_TRUE(PixelProbe::near(play.at(100, 125), red, 0.1f));
    EXPECT_TRUE(PixelProbe::near(play.at(440, 125), green, 0.1f));
    EXPECT_TRUE(PixelProbe::near(play.at(270, 600), background));  // the stage shows through

    ui->StartGameCount();
    // "Ready" comes on half a second into the count, and shot() adds the frame that draws it.
    seconds(0.5);
    PixelProbe count = shot("hud-count-in");
    EXPECT_TRUE(PixelProbe::near(count.at(156, 480), ready, 0.1f));  // the rim of "Ready"

    // That makes three seconds since the start. The count ends at 2.5, so its panel no longer lies
    // over the pause button.
    seconds(2.5);
    input().press(hud->path() + "/SafeArea/PauseButton");
    // Named in full because the local picture called play hides the fixture's method.
    InGameFixture::play();
    PixelProbe paused = shot("hud-pause");
    EXPECT_TRUE(PixelProbe::near(paused.at(150, 495), pink, 0.1f));  // Play
    EXPECT_FALSE(PixelProbe::near(paused.at(20, 600), background));       // the stage is dimmed

    input().press(hud->path() + "/PausePanel/Box/PlayButton");
    InGameFixture::play();
    hud->Find("GameOverPanel")->SetActive(true);
    PixelProbe over = shot("hud-game-over");
    EXPECT_TRUE(PixelProbe::near(over.at(150, 495), pink, 0.1f));  // Replay
    EXPECT_FALSE(PixelProbe::near(over.at(20, 600), background));
}

TEST_F(GameHudDrawingTest, RevivalAndResultPanelsStandOverTheDimmedStage) {
    const Color background = Color::fromBytes(0x30, 0x28, 0x50), pink = Color::fromBytes(0xF0, 0x4F, 0xB5);
    ui->StartAnimation();
    ui->ShowReplayScreen();
    PixelProbe revival = shot("hud-revival");
    EXPECT_TRUE(PixelProbe::near(revival.at(130, 440), pink, 0.1f));  // the revive-by-ad button
    EXPECT_FALSE(PixelProbe::near(revival.at(20, 600), background));
    // Closed first, so that the dimming measured next can only come from the result panel.
    hud->Find("RevivalPanel")->SetActive(false);
    ui->ShowResultScreen();
    PixelProbe result = shot("hud-result");
    EXPECT_FALSE(PixelProbe::near(result.at(20, 600), background));
    EXPECT_FALSE(PixelProbe::near(result.at(270, 930), Color(1, 1, 1), 0.2f));  // no info line over it
}

TEST_F(GameHudDrawingTest, ARatingPopsUpItsWordAndComboOverTheStage) {
    GameObject* stage = place("ingame/RatingPopup");
    auto* popup = stage->GetComponent<game::TextScoreBonusEffect>();
    frames(1);
    popup->PlayEffectByState(game::TextScoreBonusEffect::PERFECT, " x5");
    seconds(0.3);
    PixelProbe shown = shot("popup-perfect");
    // The word and the label are drawn in the rating's yellow above the middle of the screen.
    int yellow = 0;
    // Looks at every second pixel in both directions, 170 x 110 = 18,700 samples. Counting matches
    // instead of probing one point keeps the check independent of the exact shape and place of the
    // letters.
    for (int y = 500; y < 720; y += 2)
        for (int x = 100; x < 440; x += 2) yellow += PixelProbe::near(shown.at(x, y), popup->perfectColor, 0.15f);
    EXPECT_GT(yellow, 200);
    seconds(1.0);
    PixelProbe gone = shot("popup-gone");
    int left = 0;
    // The same area, step and tolerance as before, so a count of zero means that the word has gone
    // and not that the probe missed it.
    for (int y = 500; y < 720; y += 2)
        for (int x = 100; x < 440; x += 2) left += PixelProbe::near(gone.at(x, y), popup->perfectColor, 0.15f);
    EXPECT_EQ(left, 0);
}

}  // namespace
