/*
 * Checks the sounds a button makes when clicked: one component plays a common click, the other an
 * effect of a selectable kind. Each test builds a scene with the components it needs, clicks
 * through simulated input, and compares the clips recorded by the sound log with the number of
 * times the button's own action ran. The recording runs frame by frame during a click, and both
 * the list and the action count grow over the whole test, so later assertions include earlier
 * clicks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OverlayFixture.h"
#include "SoundLog.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager2.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ButtonSound.h"

using namespace engine;
using game::AudioManager2;
using game::ButtonSound;
using game::SoundType;

namespace {

class ButtonSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        using testing_support::toneWav;
        // One-second tones, long enough that effects from quick successive clicks overlap.
        for (const char* clip : {"se_bt", "se_bt_ok", "se_bt_cancel", "clickText"})
            ui.test.writeContent(std::string("Audio/") + clip + ".wav", toneWav(1.0));
    }
    // A full-screen button with the given sound components, started.
    Button* button(const std::string& components) {
        // The components text is spliced in right after the Button entry, so it has to begin with
        // a comma.
        ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                            {"type": "Image"}, {"type": "Button"})" + components + "]}]}]}");
        ui.step();
        auto* b = GameObject::FindByPath("Canvas/Play")->GetComponent<Button>();
        // Stands for the button's real action, so tests can tell a silent click from one that did
        // not arrive.
        b->onClick.AddListener([this] { ++actions; });
        return b;
    }
    void click() {
        ui.input().press("Canvas/Play");
        // A click is spread over frames, so sounds are collected after each step under a frame
        // number that keeps rising across clicks.
        while (ui.input().pending()) {
            ui.step();
            sounds.collect(++frame);
        }
    }
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (auto& e : sounds.effects) out.push_back(e.clip);
        return out;
    }

    testing_support::OverlayFixture ui;
    testing_support::SoundLog sounds;
    testing_support::LogCapture log;
    int actions = 0;
    int frame = 0;
};

TEST_F(ButtonSoundTest, AButtonWithBothComponentsPlaysTheClickAndItsOwnEffectEachClick) {
    button(R"(, {"type": "ButtonController"}, {"type": "ButtonSound"})");
    click();
    click();
    // The click comes first because its component is listed first; the volume test lists them the
    // other way round and hears the reverse order.
    EXPECT_EQ(heard(), (std::vector<std::string>{"clickText", "se_bt", "clickText", "se_bt"}));
    EXPECT_EQ(actions, 2);
}

TEST_F(ButtonSoundTest, TheKindIsReadAtEachClick) {
    button(R"(, {"type": "ButtonSound", "soundType": "se_bt_cancel"})");
    click();
    // Changed on the live component between two clicks, so a kind stored at start-up would give
    // se_bt_cancel twice.
    GameObject::FindByPath("Canvas/Play")->GetComponent<ButtonSound>()->soundType = SoundType::se_bt_ok;
    click();
    EXPECT_EQ(heard(), (std::vector<std::string>{"se_bt_cancel", "se_bt_ok"}));
}

TEST_F(ButtonSoundTest, SevenQuickClicksAreSevenEffectsTheSeventhOnThePoolsFirstSource) {
    button(R"(, {"type": "ButtonSound"})");
    for (int i = 0; i < 7; ++i) click();  // one-second clips: all still sounding
    EXPECT_EQ(heard().size(), 7u);
    auto& pool = AudioManager2::Instance()->sfxPool();
    ASSERT_EQ(pool.size(), 6u);
    // Clicks one to six take sources 0 to 5 and the seventh wraps round to source 0, although that
    // one is still sounding. Hence two starts there and one on each of the others.
    EXPECT_EQ(pool[0]->oneShotsStarted(), 2);
    for (size_t i = 1; i < pool.size(); ++i) EXPECT_EQ(pool[i]->oneShotsStarted(), 1);
}

TEST_F(ButtonSoundTest, AtEffectsVolumeZeroNothingSoundsAndTheClickStillActs) {
    button(R"(, {"type": "ButtonSound"}, {"type": "ButtonController"})");
    AudioManager2::Instance()->setSfxVolume(0);
    click();
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(actions, 1);
    AudioManager2::Instance()->setSfxVolume(0.5f);
    click();
    // Only the second click's sounds appear: those of the muted click are dropped, not held back.
    EXPECT_EQ(heard(), (std::vector<std::string>{"se_bt", "clickText"}));
    EXPECT_EQ(actions, 2);
}

TEST_F(ButtonSoundTest, AMissingClipIsLoggedAndTheClickStillActs) {
    button(R"(, {"type": "ButtonController"})");
    // Only the test's own content, where the click clip was never written.
    auto roots = Resources::roots();
    std::filesystem::remove(ui.test.contentDir() / "Audio" / "clickText.wav");
    // Forgets clips already loaded, so the click has to look for its file again and finds it
    // missing.
    Resources::UnloadAll();
    Resources::SetRoots({ui.test.contentDir()});
    click();
    // The roots are shared by the whole process, so they are put back before anything is checked.
    Resources::SetRoots(roots);
    EXPECT_TRUE(log.contains("Not found"));
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonSoundTest, ASecondButtonSoundRemovesItselfAndAMissingButtonOnlyWarns) {
    button(R"(, {"type": "ButtonSound"}, {"type": "ButtonSound", "soundType": "se_bt_ok"})");
    EXPECT_TRUE(log.contains("already has one", LogLevel::Warning));
    // The first component survives: the click below plays its default se_bt and not the second
    // one's se_bt_ok.
    EXPECT_EQ(GameObject::FindByPath("Canvas/Play")->GetComponents<ButtonSound>().size(), 1u);
    click();
    EXPECT_EQ(heard(), (std::vector<std::string>{"se_bt"}));

    // An object without a Button: both components warn by name and otherwise leave the scene
    // running.
    ui.load(R"({"objects": [{"name": "Lonely", "components": [{"type": "ButtonSound"}, {"type": "ButtonController"}]}]})");
    ui.step();
    EXPECT_TRUE(log.contains("ButtonSound on Lonely has no button", LogLevel::Warning));
    EXPECT_TRUE(log.contains("ButtonController on Lonely has no button", LogLevel::Warning));
}

}  // namespace
