#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

#include "../engine/ui/UiFixture.h"
#include "app/Script.h"
#include "app/ScriptRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmData.h"
#include "engine/input/Input.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

using namespace engine;

namespace {

// What the run's output file held, read past its buffer, when Play was pressed.
std::FILE* watchedOut = nullptr;
std::string outAtPlay;

// The menu the scripts play: a Play button, two rows made from one template (the lower one
// first in the hierarchy), a status label, and two screens over everything: a cover that comes
// at 0.5 s and goes at 1 s, then a dialog that stays until its Close is pressed.
struct Menu : Component {
    int plays = 0;
    bool covered = false;
    void Play() {
        if (watchedOut) {
            char buffer[4096];
            const ssize_t n = pread(fileno(watchedOut), buffer, sizeof buffer, 0);
            outAtPlay.assign(buffer, size_t(std::max<ssize_t>(n, 0)));
        }
        StoredSettings::SetInt("plays", ++plays);
        GameObject::FindByPath("Canvas/Status")->GetComponent<engine::Text>()->text = "plays " + std::to_string(plays);
    }
    void Row(int row) { StoredSettings::SetInt("row", row); }
    void CloseDialog() { GameObject::FindByPath("Canvas/Dialog")->SetActive(false); }
    void Update() override {
        if (Input::GetKeyDown("p")) StoredSettings::SetString("typed", Input::inputString().empty() ? "key" : "both");
        if (!Input::inputString().empty()) StoredSettings::SetString("typed", Input::inputString());
        if (!covered && Time::time() >= 0.5) {
            covered = true;
            GameObject::FindByPath("Canvas/Cover")->SetActive(true);
        } else if (covered && Time::time() >= 1.0 && GameObject::FindByPath("Canvas/Cover")->activeSelf()) {
            GameObject::FindByPath("Canvas/Cover")->SetActive(false);
            GameObject::FindByPath("Canvas/Dialog")->SetActive(true);
        }
    }
};

std::string button(const std::string& name, const std::string& label, float y, const std::string& method, int argument = -1) {
    std::string call = R"({"target": "Menu", "component": "Menu", "method": ")" + method + "\"" +
                       (argument >= 0 ? ", \"argument\": " + std::to_string(argument) : std::string()) + "}";
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, )" + std::to_string(y) + R"(]},
        {"type": "Image"}, {"type": "Button", "onClick": [)" + call + R"(]}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": ")" + label + R"("}]}]})";
}

std::string screenOver(const std::string& name, const std::string& inside) {
    return R"({"name": ")" + name + R"(", "active": false, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#000000C0"}], "children": [)" + inside + "]}";
}

std::string menuScene() {
    return R"({"objects": [{"name": "Menu", "components": [{"type": "Menu"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           button("Play", "Play", 300, "Play") + "," + button("Row", "Second", -200, "Row", 2) + "," +
           button("Row", "First", 0, "Row", 1) + R"(,
        {"name": "Status", "components": [{"type": "RectTransform", "sizeDelta": [300, 60], "anchoredPosition": [0, -400]},
          {"type": "Text", "text": ""}]},)" +
           screenOver("Cover", "") + "," + screenOver("Dialog", button("Close", "Close", 0, "CloseDialog") + R"(,
          {"name": "Squeezed", "components": [{"type": "RectTransform", "sizeDelta": [300, 40], "anchoredPosition": [0, 200]},
            {"type": "Text", "text": "3", "fontSize": 72}]})") + "]}]}";
}

std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

void registerMenu() {
    ComponentRegistry::Register<Menu>("Menu");
    UiActions::Register<Menu>("Play", &Menu::Play);
    UiActions::Register<Menu>("Row", &Menu::Row);
    UiActions::Register<Menu>("CloseDialog", &Menu::CloseDialog);
    sdk::Services::console().registerCommand("grant", "Stores a number",
                                             std::function<void(int)>([](int n) { StoredSettings::SetInt("granted", n); }));
    // "sound 1" plays a held tone as a source's own clip, "sound 2" the same as a one-shot
    // effect, "sound 0" stops both.
    sdk::Services::console().registerCommand("sound", "Plays a tone", std::function<void(int)>([](int kind) {
        GameObject* object = GameObject::FindByPath("Speaker");
        if (!object) object = GameObject::Create("Speaker");
        AudioSource* source = object->GetComponent<AudioSource>();
        if (!source) source = object->AddComponent<AudioSource>();
        auto pcm = std::make_shared<PcmData>();
        pcm->channels = 1;
        pcm->frequency = 48000;
        for (int i = 0; i < 48000 * 4; ++i) pcm->samples.push_back(int16_t(i % 100 < 50 ? 3000 : -3000));
        auto clip = std::make_shared<AudioClip>("tone", std::move(pcm));
        if (kind == 1) {
            source->setClip(clip);
            source->Play();
        } else if (kind == 2) {
            source->PlayOneShot(clip);
        } else {
            source->Stop();
        }
    }));
}

// Plays a script on a fresh engine with the menu loaded.
struct MenuRun {
    explicit MenuRun(const std::string& text) {
        registerMenu();
        ui.load(menuScene());
        auto parsed = app::parseScript(text);
        EXPECT_TRUE(parsed.script) << parsed.error;
        if (!parsed.script) return;
        std::FILE* outFile = std::tmpfile();
        std::FILE* errFile = std::tmpfile();
        watchedOut = outFile;
        outAtPlay.clear();
        code = app::runScript(ui.test.engine(), *parsed.script, "menu.script", outFile, errFile);
        watchedOut = nullptr;
        out = readAll(outFile);
        err = readAll(errFile);
    }
    ~MenuRun() {
        sdk::Services::console().unregisterCommand("grant");
        sdk::Services::console().unregisterCommand("sound");
    }

    testing_support::DisplayFixture ui;
    int code = -1;
    std::string out;
    std::string err;
};

TEST(ScriptRunTest, StepsWaitForWhatTheyNeedAndHandlersClearTheWay) {
    MenuRun outcome(
        "whenever Canvas/Dialog/Close\n"
        "wait shows Canvas/Cover within 1\n"  // the cover is up: the press below waits under it, then
        "press label \"Play\" within 3\n"    // under the dialog until the handler closes it
        "wait hides Canvas/Cover\n"
        "wait label Canvas/Status \"plays 1\"\n"
        "expect int plays 1\n"
        "press copy Row 1\n"  // the top one on screen, though second in the hierarchy
        "expect int row 1\n"
        "press copy Row 2\n"
        "expect int row 2\n"
        "type \"kẹo\"\n"
        "expect text typed \"kẹo\"\n"
        "key p\n"
        "expect text typed \"key\"\n"
        "console \"grant 5\"\n"
        "expect int granted 5\n"
        "expect missing nothing\n"
        "wait shows Canvas/Status\n"
        "expect label Canvas/Status has \"plays\"\n");
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_NE(outcome.out.find("script menu.script line 1: pressed Canvas/Dialog/Close"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("line 19: expect label Canvas/Status has \"plays\""), std::string::npos);
    // The dialog came at 1 s and was closed before Play could be pressed.
    EXPECT_GE(Time::time(), 1.0);
    EXPECT_EQ(StoredSettings::GetInt("plays"), 1);
    EXPECT_FALSE(StoredSettings::hasUnsavedChanges());
    EXPECT_TRUE(outcome.ui.test.engine().quitting());  // the end of the script ends the run
}

TEST(ScriptRunTest, EachPassedStepIsInTheOutputBeforeTheNextRuns) {
    // A run watched from outside, or killed when it hangs, shows how far it got.
    MenuRun outcome("wait 0.1\npress Canvas/Play\n");
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outAtPlay.find("script menu.script line 1: wait 0.1 ("), std::string::npos) << outAtPlay;
}

TEST(ScriptRunTest, APressWhoseTapACoverTookBeforeTheLiftPressesAgain) {
    // The finger lands on Play in the frame the cover comes up, and lifts over the cover.
    MenuRun outcome("whenever Canvas/Dialog/Close\nwait 0.48\npress Canvas/Play within 3\n");
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("line 3: the tap did not press it ('Canvas/Play' cannot be pressed: 'Canvas/Cover' covers "
                               "it); again"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(StoredSettings::GetInt("plays"), 1);
}

// listen: the level over the stretch it lets the game run, of the whole mix or of the music
// alone (an effect is not music), and silence named as a failure.
TEST(ScriptRunTest, AListenStepHearsTheMixOrOnlyTheMusicOverItsStretch) {
    struct Case {
        const char* script;
        int code;
        const char* said;  // in the output, or in the error when it failed
    };
    const Case cases[] = {
        {"console \"sound 1\"\nlisten music 0.5\n", 0, "line 2: the music was at -20.8 dBFS over 0.5 s"},
        {"console \"sound 2\"\nlisten 0.5\n", 0, "line 2: the sound was at -20.8 dBFS over 0.5 s"},
        {"console \"sound 2\"\nlisten music 0.5\n", 1,
         "line 2 failed: listen music 0.5: the music was silent: nothing (-inf dBFS) over 0.5 s, below -60 dBFS"},
        {"console \"sound 1\"\nwait 0.2\nconsole \"sound 0\"\nlisten 1\n", 1,
         "line 4 failed: listen 1: the sound was silent: nothing (-inf dBFS) over 1 s, below -60 dBFS; on screen:"},
    };
    for (const Case& c : cases) {
        MenuRun outcome(c.script);
        EXPECT_EQ(outcome.code, c.code) << c.script << outcome.err;
        const std::string& where = c.code == 0 ? outcome.out : outcome.err;
        EXPECT_NE(where.find(c.said), std::string::npos) << c.script << "\n" << where;
    }
}

TEST(ScriptRunTest, AFailingStepNamesItsLineWhyAndWhatShows) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0.7\npress label \"Play\" within 0.2\n",
         "game: script menu.script line 2 failed: press label \"Play\" within 0.2: timed out after 0.2 s: the label "
         "\"Play\" cannot be pressed: 'Canvas/Cover' covers it; on screen: scene \""},
        {"press Canvas/Play\nexpect int plays 2\n", "line 2 failed: expect int plays 2: 'plays' holds 1; on screen:"},
        {"wait shows copy Row 3 within 0.1\n", "line 1 failed: wait shows copy Row 3 within 0.1: timed out after 0.1 s: "
                                             "2 copies of 'Row' show, not 3"},
        {"press Canvas/Nothing within 0.1\n", "no object is at 'Canvas/Nothing'"},
        {"wait 0.6\nwait hides Canvas/Cover within 0.1\n", "line 2 failed: wait hides Canvas/Cover within 0.1: timed out "
                                                          "after 0.1 s: 'Canvas/Cover' still shows"},
        {"expect float plays 1\n", "the stored key 'plays' is missing or not a number"},
        {"console \"grant\"\n", "the console did not run it: grant: needs 1 argument, got 0"},
        // Its text is set, but its box is too low for one line of its font.
        {"wait 1.1\nexpect label Canvas/Dialog/Squeezed \"3\"\n",
         "line 2 failed: expect label Canvas/Dialog/Squeezed \"3\": the label at 'Canvas/Dialog/Squeezed' reads \"3\" but "
         "none of it is drawn: its box is too low for one line at size 72"},
        {"wait 1.1\nwait label Canvas/Dialog/Squeezed \"3\" within 0.1\n", "timed out after 0.1 s: the label at "
                                                                          "'Canvas/Dialog/Squeezed' reads \"3\" but none of it is drawn"},
    };
    for (const Case& c : cases) {
        MenuRun outcome(c.script);
        EXPECT_EQ(outcome.code, 1) << c.script;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << c.script << "\n" << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    // What shows is told canvas by canvas.
    MenuRun covered("wait 0.7\nwait scene Elsewhere within 0.1\n");
    EXPECT_NE(covered.err.find("; Canvas: Play, Row, Row, Status, Cover\n"), std::string::npos) << covered.err;
}

}  // namespace
