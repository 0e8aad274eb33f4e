/*
 * Drives the settings panel with scripted taps and direct calls, then compares the labels, the
 * stored values, the sound volumes and the haptics device. The fixture opens the panel from the
 * home scene and keeps its controller, so its tests start with the panel ready for taps. The tests
 * of the second suite do without that screen: they build their own engine and use the static
 * accessors or a bare component. Their restart() calls check that a value comes back from the
 * store and not from memory.
 */
#include "game/menus/SettingController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager2.h"
#include "game/menus/HomeController.h"

using engine::GameObject;
using engine::StoredSettings;
using game::AudioManager2;
using game::SettingController;

namespace {

// Builds the rich text of a switch label, with the colour around the value alone: "VIBRATION" and
// "ON" give "VIBRATION : <color=#FBAF5E>ON</color>".
std::string switchLine(const char* name, const char* value) {
    return std::string(name) + " : <color=#FBAF5E>" + value + "</color>";
}

// The settings panel of the home screen, opened by its button.
class SettingControllerTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override {
        recordScenes({"Game", "ModeSelect"});
        loadScene("Home");
        seconds(1);  // the menu music has faded in
        input().press(kHome + "SettingsButton");
        play();
        seconds(0.4);  // the panel has grown to its size: its buttons take taps
        settings = GameObject::FindByPath(kPanel)->GetComponent<SettingController>();
        ASSERT_NE(settings, nullptr);
    }
    // Reads a label by its field name through a pointer to member. The name must be one of those
    // listed, since any other leaves the pointer null when it is dereferenced; a new label needs
    // its own line here. A field with no text object gives "(no label)", so the comparison fails
    // with a readable message.
    std::string label(const char* field) {
        engine::Ref<engine::Text> SettingController::*member = nullptr;
        std::string f = field;
        if (f == "textOpNote") member = &SettingController::textOpNote;
        if (f == "textVibration") member = &SettingController::textVibration;
        if (f == "textSfx") member = &SettingController::textSfx;
        if (f == "textBgMusic") member = &SettingController::textBgMusic;
        if (f == "textDelayTime") member = &SettingController::textDelayTime;
        engine::Text* text = (settings->*member).get();
        return text ? text->text : "(no label)";
    }
    // Queues the presses with a second argument of 0, 2, 4 and so on to keep them apart, then runs
    // them all with a single play().
    void press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) input().press(kPanel + "/Box/" + button, i * 2);
        play();
    }

    const std::string kHome = "HomeCanvas/";
    const std::string kPanel = "HomeCanvas/SettingsPanel";
    SettingController* settings = nullptr;
};

TEST_F(SettingControllerTest, AFreshInstallShowsEverySwitchOnNoDelayAndTheDefaultVolumes) {
    EXPECT_TRUE(GameObject::FindByPath(kPanel)->activeInHierarchy());
    EXPECT_EQ(label("textOpNote"), switchLine("OPPONENT NOTE", "ON"));
    EXPECT_EQ(label("textVibration"), switchLine("VIBRATION", "ON"));
    EXPECT_EQ(label("textSfx"), switchLine("SOUND EFFECT", "ON"));
    EXPECT_EQ(label("textBgMusic"), switchLine("BG MUSIC", "ON"));
    EXPECT_EQ(label("textDelayTime"), "0ms");
    EXPECT_FLOAT_EQ(AudioManager2::Instance()->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(AudioManager2::Instance()->sfxVolume(), 0.5f);
    EXPECT_TRUE(haptics->isEnabled());
}

TEST_F(SettingControllerTest, EachSwitchButtonTogglesItsStoredIntAndItsLabel) {
    struct Case {
        const char* button;
        const char* key;
        const char* field;
        const char* name;
    } cases[] = {
        {"OpNoteButton", "isDisplayOpNote", "textOpNote", "OPPONENT NOTE"},
        {"VibrationButton", "isVibration", "textVibration", "VIBRATION"},
        {"SfxButton", "isSfxOn", "textSfx", "SOUND EFFECT"},
        {"BgMusicButton", "isBgMusicOn", "textBgMusic", "BG MUSIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The value goes in behind the controller's back, so the labels have to be refreshed by
        // hand before they are compared.
        StoredSettings::SetInt(c.key, 5);  // any value above 0 is on
        settings->RefreshLabels();
        EXPECT_EQ(label(c.field), switchLine(c.name, "ON"));
        press(c.button);
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(StoredSettings::GetInt(c.key, -1), 0);
        EXPECT_EQ(label(c.field), switchLine(c.name, "OFF"));
        press(c.button);
        // Switching on again stores 1, not the 5 that was there before the first press.
        EXPECT_EQ(StoredSettings::GetInt(c.key, -1), 1);
        EXPECT_EQ(label(c.field), switchLine(c.name, "ON"));
    }
}

// Steps of 50 are added up from a known start. Two presses down give -100 and two up give 0, then
// 19 direct calls give 19 * 50 = 950.
TEST_F(SettingControllerTest, TheDelayMovesByFiftyAPressUpToASecondEitherWay) {
    press("MinusDelayButton", 2);
    EXPECT_EQ(label("textDelayTime"), "-100ms");
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), -100.0f);
    press("AddDelayButton", 2);
    EXPECT_EQ(label("textDelayTime"), "0ms");
    for (int i = 0; i < 19; ++i) settings->OnAddDelayTime();
    EXPECT_EQ(label("textDelayTime"), "950ms");
    // Three more steps would make 1100, but the value stops at 1000. The single step down that
    // follows must show 950, which proves that the surplus presses were not saved up.
    for (int i = 0; i < 3; ++i) settings->OnAddDelayTime();
    EXPECT_EQ(label("textDelayTime"), "1000ms");
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("timeNoteDelay"), 1000.0f);
    settings->OnMinusDelayTime();
    EXPECT_EQ(label("textDelayTime"), "950ms");
    // 950 - 45 * 50 would be -1300, so the last six calls find the value already at -1000.
    for (int i = 0; i < 45; ++i) settings->OnMinusDelayTime();
    EXPECT_EQ(label("textDelayTime"), "-1000ms");
}

// A stored delay beyond what the presses reach is held to the bound, with one warning for a run
// of reads (the gameplay reads it for every note), on the screen as in the notes.
TEST_F(SettingControllerTest, AStoredDelayBeyondASecondIsHeldToTheBoundWithOneWarning) {
    struct Case {
        float stored;
        float used;
        const char* shown;
    };
    // 3e38 is still a finite float but far too large for an int, so the label has to be made from
    // the held value. 1000.5 checks that a small excess is caught as well.
    const Case cases[] = {
        {100000.0f, 1000.0f, "1000ms"},
        {-100000.0f, -1000.0f, "-1000ms"},
        {3e38f, 1000.0f, "1000ms"},
        {-3e38f, -1000.0f, "-1000ms"},
        {1000.5f, 1000.0f, "1000ms"},
        {1000.0f, 1000.0f, "1000ms"},  // the bound itself is a good value: no warning
        {-999.0f, -999.0f, "-999ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        testing_support::LogCapture log;
        StoredSettings::SetFloat("timeNoteDelay", c.stored);
        for (int note = 0; note < 3; ++note) EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), c.used);
        settings->RefreshLabels();
        EXPECT_EQ(label("textDelayTime"), c.shown);
        int warnings = 0;
        // The comparison adds 0 or 1, so this counts the lines that name the setting.
        for (const auto& line : log.lines()) warnings += line.find("timeNoteDelay") != std::string::npos;
        // Both numbers come from the same kind of literal, so exact equality works here: 1000.5
        // held to 1000 expects one warning, -999 used as it is expects none.
        EXPECT_EQ(warnings, c.used == c.stored ? 0 : 1);
        // Storing and reading a good value ends the run of bad reads. Without it the next case
        // might count as part of the same run and give no warning.
        SettingController::timeNoteDelay(0.0f);
        EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 0.0f);
    }
}

TEST_F(SettingControllerTest, SoundSwitchesActOnTheSoundManagerAtOnce) {
    AudioManager2& sound = *AudioManager2::Instance();
    // Both volumes are moved away from their defaults first. Otherwise the checks after switching
    // on could not tell a return to the default from a return to the previous volume.
    sound.ChangeBGMusicVolume(0.9f);
    sound.ChangeSFXVolume(0.1f);
    press("BgMusicButton");
    press("SfxButton");
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound.sfxVolume(), 0.0f);
    press("BgMusicButton");
    press("SfxButton");
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.3f) << "whatever it was before";
    EXPECT_FLOAT_EQ(sound.sfxVolume(), 0.5f);
    ASSERT_NE(sound.bgm(), nullptr);
    EXPECT_FLOAT_EQ(sound.bgm()->volume(), 0.3f) << "the menu music plays at the new volume";
}

TEST_F(SettingControllerTest, VibrationOffSilencesHaptics) {
    press("VibrationButton");
    EXPECT_FALSE(haptics->isEnabled());
    // This is a copy taken before the call, so a recorded impact would make the two differ. The
    // impact goes straight to the device object, which shows that the switch is held there and not
    // in the callers.
    const auto before = haptics->calls;
    haptics->impact(sdk::haptics::ImpactStyle::Light);
    EXPECT_EQ(haptics->calls, before) << "nothing reaches the device";
    press("VibrationButton");
    EXPECT_TRUE(haptics->isEnabled());
}

TEST(SettingControllerStore, VibrationOffStaysOffAfterARestartOnceTheHomeScreenStarts) {
    testing_support::TestEngine test;
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    // The services are shared by the whole process, so the test clears them before its own device
    // goes in and again at the end.
    sdk::Services::reset();
    auto haptics = std::make_shared<sdk::haptics::RecordingHaptics>();
    sdk::Services::install(haptics);
    // Vibration is on in a fresh store, so one click switches it off. The component stands alone
    // here, without the panel around it.
    GameObject::Create("Settings")->AddComponent<SettingController>()->OnVibrationClick();
    EXPECT_FALSE(haptics->isEnabled());

    test.restart();
    haptics = std::make_shared<sdk::haptics::RecordingHaptics>();  // a new run's device, switched on
    sdk::Services::install(haptics);
    // Proves that the new device really starts switched on, so the later false must come from the
    // home screen applying the stored value.
    ASSERT_TRUE(haptics->isEnabled());
    GameObject::Create("Home")->AddComponent<game::HomeController>();
    test.frames(2);
    EXPECT_FALSE(haptics->isEnabled());
    sdk::Services::reset();
}

// No controller object exists in this test: the accessors without an argument read and those with
// one write.
TEST(SettingControllerStore, ValuesAreReadStraightFromTheStoreAndSurviveARestart) {
    testing_support::TestEngine test{{.gameContent = false}};
    EXPECT_TRUE(SettingController::isDisplayOpNote());
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 0.0f);
    SettingController::isDisplayOpNote(false);
    SettingController::timeNoteDelay(-100.0f);
    EXPECT_EQ(StoredSettings::GetInt("isDisplayOpNote", -1), 0);
    test.restart();
    EXPECT_FALSE(SettingController::isDisplayOpNote());
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), -100.0f);
}

// Infinity is not held to the bound as a huge finite delay is: it reads as 0, like NaN, and a run
// of three reads warns once.
TEST(SettingControllerStore, ADelayThatIsNotANumberReadsAsZeroWithOneWarning) {
    testing_support::TestEngine test{{.gameContent = false}};
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        testing_support::LogCapture log;
        StoredSettings::SetFloat("timeNoteDelay", bad);
        for (int note = 0; note < 3; ++note) EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 0.0f);
        int warnings = 0;
        for (const auto& line : log.lines()) warnings += line.find("timeNoteDelay") != std::string::npos;
        EXPECT_EQ(warnings, 1) << bad;
        // A good value must be used at once after a bad one, and reading it ends the run before
        // the next bad value.
        SettingController::timeNoteDelay(50.0f);
        EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 50.0f);
    }
}

}  // namespace
