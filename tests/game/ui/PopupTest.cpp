/*
 * Runs the rating popup and the quit panel frame by frame and reads the outcome from positions,
 * texts, stored settings, log lines and sounds. SetUp writes the clips, narrows PATH to a
 * temporary directory and names a record file, and TearDown puts PATH back. Tests go through
 * rate(), which loads the rating scene on first use, so a test that never calls it can load a
 * scene of its own. tap() feeds a press through whole frames, and opened() reads what a shell
 * script called xdg-open wrote to the record file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "OverlayFixture.h"
#include "SoundLog.h"
#include "TempDir.h"
#include "engine/app/Application.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/ui/ExitGamePopup.h"
#include "game/ui/RatePopup.h"

using namespace engine;
using game::ExitGamePopup;
using game::RatePopup;
namespace fs = std::filesystem;

namespace {

// The three heights are far apart so that y alone tells the state: -3000 is hidden, 40 is shown,
// and 500 means the popup has not been moved since loading. Only Yes carries a ButtonSound, so
// each se_bt_ok heard in a test comes from a tap on it.
constexpr const char* kRateScene = R"json({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "HidePos", "components": [{"type": "RectTransform", "anchoredPosition": [0, -3000]}]},
  {"name": "ShowPos", "components": [{"type": "RectTransform", "anchoredPosition": [0, 40]}]},
  {"name": "Rate", "components": [{"type": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [500, 400]},
                                  {"type": "Image"},
                                  {"type": "RatePopup", "hidePos": "Canvas/HidePos", "showPos": "Canvas/ShowPos",
                                   "popupObject": "Canvas/Rate", "questionText": "Canvas/Rate/Question",
                                   "yesButton": "Canvas/Rate/Yes", "noButton": "Canvas/Rate/No"}],
   "children": [
     {"name": "Question", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [480, 150]},
                                         {"type": "Text", "raycastTarget": false}]},
     {"name": "Yes", "components": [{"type": "RectTransform", "anchoredPosition": [-120, -120], "sizeDelta": [200, 80]},
                                    {"type": "Image"}, {"type": "Button"}, {"type": "ButtonSound", "soundType": "se_bt_ok"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]},
     {"name": "No", "components": [{"type": "RectTransform", "anchoredPosition": [120, -120], "sizeDelta": [200, 80]},
                                   {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]}]}]}]})json";

class PopupTest : public ::testing::Test {
protected:
    // The clips are written before any scene loads, so the sound named in the scene has a file to
    // find.
    void SetUp() override {
        using testing_support::toneWav;
        for (const char* clip : {"se_bt", "se_bt_ok", "se_bt_cancel", "clickText"})
            ui.test.writeContent(std::string("Audio/") + clip + ".wav", toneWav(0.05));
        // Only the path is set here. The file appears when the opener script first runs, so its
        // existence is the sign that a page was requested.
        record = opener.path() / "record.txt";
        // getenv returns null for an unset variable, and its pointer may not survive the setenv
        // below, so the text is copied into a string first.
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("IVORAK_OPEN_RECORD", record.c_str(), 1);
        // No opener unless a test installs one.
        ::setenv("PATH", opener.path().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("IVORAK_OPEN_RECORD");
    }
    // The script is found by name because PATH holds just this directory. It appends one line for
    // each call, so a page opened twice would leave two lines.
    void installRecordingOpener() {
        fs::path file = opener.path() / "xdg-open";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is made executable and run.
        std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$IVORAK_OPEN_RECORD\"\n";
        // Without the execute bit the PATH lookup would not accept the script.
        fs::permissions(file, fs::perms::owner_all);
    }
    // Waits in real time, not in frames, because the script is a process of its own. If no record
    // appears within 3 s the result is an empty string, so a comparison with the address fails
    // instead of hanging.
    std::string opened() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The shell creates the file before printf fills it, so seeing the file is not enough. The
        // pause lets the line arrive, and also a wrongly sent second one.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Loads the scene once per test and keeps the pointer, so a test using it must leave the Rate
    // object alive. The single step lets the popup fill in its texts before anything reads them.
    RatePopup& rate() {
        if (!rate_) {
            ui.load(kRateScene);
            rate_ = GameObject::FindByPath("Canvas/Rate")->GetComponent<RatePopup>();
            ui.step();  // its first frame
        }
        return *rate_;
    }
    Vector2 at() { return rate().GetComponent<RectTransform>()->anchoredPosition; }
    std::string label(const char* button) {
        return GameObject::FindByPath(std::string("Canvas/Rate/") + button + "/Label")->GetComponent<Text>()->text;
    }
    std::string question() { return GameObject::FindByPath("Canvas/Rate/Question")->GetComponent<Text>()->text; }
    // Steps until the queued press has been fully played and collects sounds after each of those
    // frames. Frames stepped directly with ui.step() are not collected, so a test counts only the
    // sounds made during its taps.
    void tap(const char* path) {
        ui.input().press(path);
        while (ui.input().pending()) {
            ui.step();
            sounds.collect(0);
        }
    }

    // Declared first, so it is built before the other helpers and destroyed after them.
    testing_support::OverlayFixture ui;
    testing_support::LogCapture log;
    testing_support::SoundLog sounds;
    testing_support::TempDir opener;
    fs::path record;
    std::string savedPath;
    RatePopup* rate_ = nullptr;
};

// y is still 500, the value in the scene data, so the first frame went neither to the hide
// position nor to the show position.
TEST_F(PopupTest, AtStartTheRatePopupAsksTheFirstQuestionWithoutMovingOrShowing) {
    rate();
    EXPECT_EQ(question(), RatePopup::likeQuestion);
    EXPECT_EQ(question(), "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?");
    EXPECT_EQ(label("Yes"), "Có chứ <3");
    EXPECT_EQ(label("No"), "Ghét vãi");
    EXPECT_FLOAT_EQ(at().y, 500);
    EXPECT_FALSE(rate().isShow());
}

TEST_F(PopupTest, RandomShowNeverAsksARatedPlayerAndOtherwiseOnceInThree) {
    struct Case {
        // A missing key and a stored 0 are separate cases because both must count as not rated.
        int rated;  // -1: never stored
        const char* logLine;
        // One in three of 300 tries is 100, and the bounds leave 10 on either side. The fixture
        // seeds the generator once per test, so the counts repeat from run to run.
        int low, high;  // shows out of 300 seeded tries
    };
    for (const Case c : {Case{1, " Is rate True", 0, 0}, Case{-1, " Is rate False", 90, 110}, Case{0, " Is rate False", 90, 110}}) {
        SCOPED_TRACE(c.rated);
        if (c.rated >= 0) StoredSettings::SetInt("Rated", c.rated);
        else StoredSettings::DeleteKey("Rated");
        // The last two cases expect the same line, so without clearing, the third could pass on
        // what the second logged.
        log.clear();
        int shows = 0;
        for (int i = 0; i < 300; ++i) {
            // Hidden before each try, so a popup found showing was shown by this RandomShow and
            // not by an earlier one.
            rate().hidePopup();
            rate().RandomShow();
            if (!rate().isShow()) continue;
            ++shows;
            EXPECT_FLOAT_EQ(at().y, 40);
            EXPECT_EQ(question(), RatePopup::likeQuestion);
        }
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_GE(shows, c.low);
        EXPECT_LE(shows, c.high);
    }
}

TEST_F(PopupTest, YesLeadsToTheReviewRequestAfterAFifthOfASecondHiddenAndOneTapOpensTheStoreOnce) {
    installRecordingOpener();
    rate().showPopup();
    tap("Canvas/Rate/Yes");  // the first question's yes: ShowLike
    EXPECT_FLOAT_EQ(at().y, -3000);
    EXPECT_FALSE(rate().isShow());
    // The texts are exchanged while the popup is off screen, so the new question is in place
    // before it returns.
    EXPECT_EQ(question(), RatePopup::rateRequest);
    EXPECT_EQ(label("Yes"), "Ngay và luôn");
    EXPECT_EQ(label("No"), "Biến !!!");
    // A fifth of a second is 12 frames: 10 frames after the tap the popup is still hidden, and at
    // 13 it has come back.
    ui.step(10);
    EXPECT_FLOAT_EQ(at().y, -3000);
    ui.step(3);
    EXPECT_FLOAT_EQ(at().y, 40);
    EXPECT_TRUE(rate().isShow());

    tap("Canvas/Rate/Yes");  // RateNow, and no second ShowLike from the first question
    EXPECT_FLOAT_EQ(at().y, -3000);
    // The comparison covers the whole record, so it also proves a single opening: a second call
    // would have added another line.
    EXPECT_EQ(opened(), game::GameConstants::StoreUrl + "\n");
    EXPECT_EQ(StoredSettings::GetInt("Rated", 0), 1);
    // 30 frames are 0.5 s, well past the 0.2 s delay, so a ShowLike left over from the first
    // question would have brought the popup back by now.
    ui.step(30);
    EXPECT_FLOAT_EQ(at().y, -3000);
    // The button's own sound survived both swaps of the popup's handlers.
    EXPECT_EQ(sounds.framesOf("se_bt_ok").size(), 2u);
}

// No opener is installed here, and PATH points to a directory without one, so the request fails
// with a warning while Rated is stored all the same.
TEST_F(PopupTest, RatingCountsWhetherOrNotTheStorePageOpened) {
    rate().ShowLike();
    ui.step(13);
    tap("Canvas/Rate/Yes");
    EXPECT_TRUE(log.contains("store page did not open", LogLevel::Warning));
    EXPECT_EQ(StoredSettings::GetInt("Rated", 0), 1);
    EXPECT_FLOAT_EQ(at().y, -3000);
    // Rated: the popup never asks again.
    for (int i = 0; i < 30; ++i) rate().RandomShow();
    // At one chance in three, 30 tries in a row would all miss about once in 200,000 (two thirds
    // to the 30th power), so a popup still hidden means the rating was respected.
    EXPECT_FALSE(rate().isShow());
}

TEST_F(PopupTest, HidingMovesButKeepsThePopupObjectAndShowingActivatesIt) {
    rate().showPopup();
    rate().hidePopup();
    EXPECT_TRUE(rate().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(at().y, -3000);
    // hidePopup leaves the object active, so it is switched off by hand to show that showPopup
    // switches it on as well as moving it.
    rate().gameObject()->SetActive(false);
    rate().showPopup();
    EXPECT_TRUE(rate().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(at().y, 40);
    rate().MoveGuiElement({12, 34});
    EXPECT_FLOAT_EQ(at().x, 12);
    EXPECT_FLOAT_EQ(at().y, 34);
}

TEST_F(PopupTest, RemindLaterOnlyHidesAndNoOnTheFirstQuestionOnlyHides) {
    rate().showPopup();
    tap("Canvas/Rate/No");  // NotRate
    EXPECT_FALSE(rate().isShow());
    // No leaves the first question in place, whereas Yes would have exchanged the texts for the
    // next one.
    EXPECT_EQ(question(), RatePopup::likeQuestion);
    rate().showUnlike();
    EXPECT_EQ(question(), "Méo thích thì thôi :))");
    EXPECT_EQ(label("Yes"), "Ok, sure");
    EXPECT_EQ(label("No"), "No, thanks");
    // Gives the popup time to come into place, so that the tap lands on the button.
    ui.step(13);
    tap("Canvas/Rate/No");  // RemindLater
    EXPECT_FALSE(rate().isShow());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(StoredSettings::GetInt("Rated", 0), 0);
}

// Uses two bare components: a RatePopup with no references at all, and the base Popup on an object
// without a rectangle. Each missing piece must cost a warning and its own step, not the whole
// call.
TEST_F(PopupTest, MissingReferencesWarnAndSkipTheirStep) {
    ui.load(R"({"objects": [{"name": "Bare", "components": [{"type": "RectTransform"}, {"type": "RatePopup"}]},
                            {"name": "Plain", "components": [{"type": "Popup"}]}]})");
    ui.step();
    auto* bare = GameObject::FindByName("Bare")->GetComponent<RatePopup>();
    EXPECT_FALSE(bare->popupObject);  // its first frame leaves it empty
    EXPECT_TRUE(log.contains("Bare has no questionText", LogLevel::Warning));
    EXPECT_TRUE(log.contains("Bare has no yesButton", LogLevel::Warning));
    bare->showPopup();
    EXPECT_TRUE(log.contains("Bare has no popupObject", LogLevel::Warning));
    EXPECT_TRUE(log.contains("Bare has no showPos", LogLevel::Warning));
    // The shown state is kept apart from the position: it turns true although there was nothing to
    // move.
    EXPECT_TRUE(bare->isShow());
    auto* plain = GameObject::FindByName("Plain")->GetComponent<game::Popup>();
    EXPECT_EQ(plain->popupObject.get(), plain->gameObject());  // the base fills it in
    EXPECT_TRUE(log.contains("Plain has no rectangle of its own", LogLevel::Warning));
    plain->hidePopup();
    EXPECT_TRUE(log.errors().empty());
}

// The component sits on Exit, the parent of the panel it switches, so it stays active and can hear
// the key while the panel is off.
TEST_F(PopupTest, TheBackKeyOpensTheQuitPanelCancelClosesItQuitEndsTheGame) {
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Exit", "components": [{"type": "ExitGamePopup", "yesButton": "Canvas/Exit/Panel/Quit",
                                          "noButton": "Canvas/Exit/Panel/Cancel", "panel": "Canvas/Exit/Panel"}],
         "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Quit", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0]}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Cancel", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0]}, {"type": "Image"}, {"type": "Button"}]}]}]}]}]})");
    GameObject* panel = GameObject::FindByPath("Canvas/Exit/Panel");
    ui.step();
    EXPECT_FALSE(panel->activeSelf());
    ui.input().key("escape");
    ui.play();
    EXPECT_TRUE(panel->activeSelf());
    // A second press must leave the panel open: the key opens it and does not toggle it, so
    // closing is left to Cancel.
    ui.input().key("escape");
    ui.play();
    EXPECT_TRUE(panel->activeSelf());
    tap("Canvas/Exit/Panel/Cancel");
    EXPECT_FALSE(panel->activeSelf());
    ui.input().key("escape");
    ui.play();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    tap("Canvas/Exit/Panel/Quit");
    EXPECT_TRUE(Application::quitRequested());
    // The quit request belongs to the application, not to the fixture. Left set, it would reach
    // later tests in the same process that expect no request.
    Application::clearQuitRequest();
}

}  // namespace
