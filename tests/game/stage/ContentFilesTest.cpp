// Every built-in content file loads quietly and every asset it names is there: prefabs and
// scenes with their sprites, clips, controllers and nested prefabs; controllers and clips with
// their frames; films with their pictures and sound. Every label of every scene and prefab
// shows the longest text it is given, at its font size, inside its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuLayout.h"
#include "TestEngine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "game/GameComponents.h"
#include "game/core/MiscUtils.h"
#include "game/core/StringUtils.h"
#include "game/ingame/ReplayGame.h"
#include "game/online/BannerArea.h"
#include "game/ingame/TimeCountDown.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ButtonSound.h"
#include "sdk/SdkServices.h"
#include "sdk/video/VideoClip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The warnings and errors of loading one file, given by its resource path and extension; a
// frame or sound named inside a clip or film that does not resolve is one more line.
std::vector<std::string> problemsOf(const fs::path& file, const std::string& path, const std::string& extension) {
    testing_support::LogCapture log;
    std::vector<std::string> problems;
    auto spriteFrames = [&](const AnimationClip& clip) {
        for (const auto& track : clip.spriteTracks())
            for (const auto& key : track.keys)
                if (!Sprite::Find(key.sprite)) problems.push_back(path + ": no frame '" + key.sprite + "'");
    };
    if (extension == ".prefab" || extension == ".scene") {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.empty()) return {path + ": does not read"};
        // Objects made and dropped: what matters is what reading them says.
        auto objects = ObjectDocument::read(text, path + extension);
        if (objects.empty()) problems.push_back(path + ": no objects");
    } else if (extension == ".controller") {
        auto controller = Resources::Load<AnimatorController>(path);
        if (!controller) return {path + ": does not read"};
        for (const auto& clip : controller->animationClips()) spriteFrames(*clip);
    } else if (extension == ".anim") {
        auto clip = Resources::Load<AnimationClip>(path);
        if (!clip) return {path + ": does not read"};
        spriteFrames(*clip);
    } else if (extension == ".video") {
        auto film = Resources::Load<sdk::video::VideoClip>(path);
        if (!film) return {path + ": does not read"};
        for (const auto& frame : film->frames)
            if (!Sprite::Find(frame)) problems.push_back(path + ": no frame '" + frame + "'");
        if (!film->audioClip.empty() && !Resources::Load<AudioClip>(film->audioClip))
            problems.push_back(path + ": no sound '" + film->audioClip + "'");
    }
    if (log.contains("", LogLevel::Warning)) {
        std::string lines;
        for (const auto& line : log.lines()) lines += "\n  " + line;
        problems.push_back(path + ":" + lines);
    }
    return problems;
}

// Every listener that scene data binds to a button, that would find nothing to call: its target
// missing, the component it names absent there, or no handler of that name registered for it.
void collectUnbound(const GameObject& object, bool inTemplate, std::vector<std::string>& out) {
    for (Button* button : object.GetComponents<Button>())
        for (const PersistentCall& call : button->onClick.calls) {
            const std::string where = object.path() + ": " + (call.component.empty() ? "" : call.component + ".") + call.method;
            GameObject* target = call.target.get();
            if (!target) {
                out.push_back(where + ": no target");
                continue;
            }
            if (call.component == "GameObject") {
                if (call.method != "SetActive") out.push_back(where + ": objects only take SetActive");
                continue;
            }
            bool found = false;
            for (size_t i = 0; i < target->componentCount() && !found; ++i) {
                Component* c = target->component(i);
                if (!c || (!call.component.empty() && c->typeName() != call.component)) continue;
                for (const auto& entry : UiActions::entries())
                    if (entry.method == call.method && entry.match(c)) found = true;
            }
            // A template may leave the component to the scene that places it: there the
            // handler need only be one its type has.
            if (!found && inTemplate && !call.component.empty() && ComponentRegistry::find(call.component))
                for (const auto& entry : UiActions::entries()) found = found || entry.method == call.method;
            if (!found) out.push_back(where + ": nothing on '" + target->path() + "' answers it");
        }
    for (size_t i = 0; i < object.childCount(); ++i) collectUnbound(*object.child(i), inTemplate, out);
}

// Buttons that click without a sound.
void collectSilent(const GameObject& object, std::vector<std::string>& out) {
    if (object.GetComponent<Button>() && !object.GetComponent<game::ButtonSound>() && !object.GetComponent<game::ButtonController>())
        out.push_back(object.path() + ": a button without a sound");
    for (size_t i = 0; i < object.childCount(); ++i) collectSilent(*object.child(i), out);
}

std::vector<std::string> buttonFaultsOf(const fs::path& file, const std::string& path, bool withSounds = false) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    const bool inTemplate = file.extension() == ".prefab";
    for (const auto& object : ObjectDocument::read(text, path)) {
        collectUnbound(*object, inTemplate, out);
        if (withSounds) collectSilent(*object, out);
    }
    return out;
}

// --- labels that fit ------------------------------------------------------------------------

// A text a label is given. Of most only the first line must show; a text laid out in lines of
// its own (the info line's two) must keep to that many and show them all, and a button's
// caption to one.
struct GivenText {
    std::string text;
    int lines = 0;  // 0: the first line only
};

// The texts the game writes into labels that the content leaves empty or holds a sample in,
// by the label's path: the longest each is given.
std::map<std::string, std::vector<GivenText>> givenTexts() {
    namespace layout = testing_support::menu_layout;
    const auto& longest = layout::longestTexts();
    // As GameUI writes the info line, with the widest numbers a song reaches.
    const std::string info = longest.singer + " | " + longest.songName + " | Speed:x2.5\n Score:" +
                             game::StringUtils::getNumberDot(99999999) + " | Misses:999 | Accuracy:99.99%";
    return {{"GameHud/SafeArea/InfoLine", {{info, 2}}}};
}

// Lays a tree out as its canvas does, the objects that are off included: a panel turned on
// later is laid out in the same rectangles. A tree without a canvas of its own stands in a
// canvas of the reference width, as a template placed in a screen does.
void layOut(engine::GameObject& object, const engine::Rect& parent) {
    engine::Rect rect = parent;
    if (auto* rt = object.GetComponent<engine::RectTransform>()) {
        auto* canvas = object.GetComponent<engine::Canvas>();
        if (canvas && canvas->isRootCanvas()) {
            rt->layoutAsCanvas({float(engine::Screen::width()), float(engine::Screen::height())}, canvas->scaleFactor());
        } else {
            if (auto* fitter = object.GetComponent<engine::SafeAreaFitter>()) fitter->fit();
            rt->layoutIn(parent);
        }
        rect = rt->rect();
    }
    for (size_t i = 0; i < object.childCount(); ++i) layOut(*object.child(i), rect);
}

float canvasScaleOf(const engine::GameObject& object) {
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// What the label shows of one text: "" when every line it must show is drawn inside its box.
std::string fitOf(engine::Text& label, const GivenText& given) {
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt) return "";
    const std::string kept = label.text;
    label.text = given.text;
    const engine::TextLayout& lines = label.layout();
    const float scale = canvasScaleOf(*label.gameObject());
    const engine::Rect box = rt->rect();
    const int shown = label.shownLineCount();
    const int wanted = given.lines > 0 ? std::min(given.lines, lines.lineCount()) : 1;
    std::string fault;
    auto text = [&] { return "\"" + given.text + "\""; };
    auto units = [](float v) { return std::to_string(int(std::lround(v))); };
    if (shown == 0) {
        fault = text() + ": nothing is drawn, the box is " + units(box.height) + " high for lines of " +
                units(float(lines.height()) / scale / float(std::max(1, lines.lineCount()))) + " at size " +
                std::to_string(label.fontSize);
    } else if (given.lines > 0 && lines.lineCount() > given.lines) {
        fault = text() + " takes " + std::to_string(lines.lineCount()) + " lines, not " + std::to_string(given.lines);
    } else if (shown < wanted) {
        fault = text() + ": " + std::to_string(shown) + " of its " + std::to_string(wanted) + " lines are drawn";
    } else {
        for (int i = 0; i < wanted && fault.empty(); ++i)
            if (float(lines.lineWidth(i)) > box.width * scale + 1.0f)
                fault = text() + ": line " + std::to_string(i + 1) + " is " + units(float(lines.lineWidth(i)) / scale) +
                        " wide in a box of " + units(box.width);
    }
    label.text = kept;
    return fault;
}

void collectUnfitLabels(engine::GameObject& object, const std::map<std::string, std::vector<GivenText>>& given,
                        const std::map<const engine::Text*, std::vector<GivenText>>& counted,
                        std::vector<std::string>& out) {
    for (engine::Text* label : object.GetComponents<engine::Text>()) {
        std::vector<GivenText> texts;
        if (!label->text.empty()) texts.push_back({label->text});
        if (auto it = given.find(object.path()); it != given.end()) texts.insert(texts.end(), it->second.begin(), it->second.end());
        if (auto it = counted.find(label); it != counted.end()) texts.insert(texts.end(), it->second.begin(), it->second.end());
        // A label the game fills must still hold one line of its size.
        if (texts.empty()) texts.push_back({"0"});
        // A button's caption is one line whatever room its box leaves.
        if (object.parent() && object.parent()->GetComponent<engine::Button>())
            for (GivenText& text : texts) text.lines = 1;
        std::sort(texts.begin(), texts.end(), [](const GivenText& a, const GivenText& b) { return a.text < b.text; });
        texts.erase(std::unique(texts.begin(), texts.end(), [](const GivenText& a, const GivenText& b) { return a.text == b.text; }),
                    texts.end());
        for (const GivenText& text : texts)
            if (std::string fault = fitOf(*label, text); !fault.empty()) out.push_back(object.path() + ": " + fault);
    }
    for (size_t i = 0; i < object.childCount(); ++i) collectUnfitLabels(*object.child(i), given, counted, out);
}

// The countdown labels of a tree with every number they count from.
void collectCountdowns(engine::GameObject& object, std::map<const engine::Text*, std::vector<GivenText>>& out) {
    for (game::TimeCountDown* countDown : object.GetComponents<game::TimeCountDown>()) {
        engine::Text* label = countDown->text.get() ? countDown->text.get() : object.GetComponent<engine::Text>();
        if (!label) continue;
        // A positive time of its own starts it by itself.
        std::vector<int> starts;
        if (countDown->time > 0) starts.push_back(int(std::ceil(countDown->time)));
        // The revival offer counts from its own start.
        for (engine::GameObject* up = &object; up; up = up->parent())
            for (game::ReplayGame* offer : up->GetComponents<game::ReplayGame>())
                if (offer->timeCountDown.get() == countDown) starts.push_back(game::ReplayGame::kOfferSeconds);
        for (int start : starts) {
            // Plain digits: the duration format is wider only past a minute.
            const std::string number = countDown->isTimeFormat ? game::MiscUtils::FormatDuration(start) : std::to_string(start);
            out[label].push_back({countDown->prefix + number + countDown->suffix});
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) collectCountdowns(*object.child(i), out);
}

// Every label of a scene or prefab file that does not show its longest text, on the screen as
// it is now.
std::vector<std::string> unfitLabelsOf(const fs::path& file, const std::string& path) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto given = givenTexts();
    const float width = float(engine::Screen::width());
    // A canvas of the reference width over the whole screen.
    const float units = 1080.0f / width;
    const engine::Rect screen(-540.0f, -float(engine::Screen::height()) * units / 2, 1080.0f,
                              float(engine::Screen::height()) * units);
    std::vector<std::string> out;
    for (const auto& object : engine::ObjectDocument::read(text, path)) {
        layOut(*object, screen);
        std::map<const engine::Text*, std::vector<GivenText>> counted;
        collectCountdowns(*object, counted);
        collectUnfitLabels(*object, given, counted, out);
    }
    return out;
}

class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();
    }
    testing_support::TestEngine test;
};

// Labels are measured on a screen of a phone's shape.
class ContentLabels : public ContentFiles {
protected:
    void SetUp() override {
        ContentFiles::SetUp();
        std::string error;
        ASSERT_TRUE(test.installNullDisplay(error)) << error;
        render = test.engine().module<engine::RenderModule>();
        ASSERT_NE(render, nullptr);
    }
    void TearDown() override {
        engine::Screen::setSafeArea(std::nullopt);
        game::BannerArea::bannerRatio = bannerRatio;
    }
    engine::RenderModule* render = nullptr;
    const float bannerRatio = game::BannerArea::bannerRatio;
};

TEST_F(ContentFiles, AMisspeltAssetPathIsFound) {
    test.writeContent("fixtures/misspelt.prefab",
                      R"({"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "maps/lop-hoc-nhip/props/Metronme"}]})");
    test.writeContent("fixtures/misspelt.anim", R"({"frameRate": 8, "sprites": [{"path": "", "frames": ["chars/default-bf/idel0"]}]})");
    test.writeContent("fixtures/misspelt.video", R"({"frameRate": 8, "frames": ["videos/finale/f00", "videos/finale/f1"]})");
    for (const char* extension : {".prefab", ".anim", ".video"})
        EXPECT_FALSE(problemsOf(test.contentDir() / (std::string("fixtures/misspelt") + extension), "fixtures/misspelt", extension).empty())
            << extension;
}

TEST_F(ContentFiles, AButtonBoundToNothingIsFound) {
    test.writeContent("fixtures/unbound.scene", R"({"objects": [{"name": "Menu", "components": [{"type": "HomeController"}], "children": [
      {"name": "Known", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu", "component": "HomeController", "method": "EnterGame"},
                                       {"target": "Menu", "component": "GameObject", "method": "SetActive", "argument": false}]}]},
      {"name": "Misspelt", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu", "component": "HomeController", "method": "EnterGaem"}]}]},
      {"name": "WrongPlace", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Menu/Known", "component": "HomeController", "method": "EnterGame"}]}]}]}]})");
    const auto unbound = buttonFaultsOf(test.contentDir() / "fixtures/unbound.scene", "fixtures/unbound");
    ASSERT_EQ(unbound.size(), 2u) << ::testing::PrintToString(unbound);
    EXPECT_NE(unbound[0].find("Menu/Misspelt"), std::string::npos);
    EXPECT_NE(unbound[1].find("Menu/WrongPlace"), std::string::npos);
}

// The screens and the menu templates by name, so that one gone missing is a failure too.
TEST_F(ContentFiles, EveryScreenAndMenuTemplateLoadsQuietlyWithEveryButtonBound) {
    const fs::path generated = IVORAK_GENERATED_DIR;
    if (!fs::exists(generated / "maps/default-map.prefab")) GTEST_SKIP() << "this build made no content";
    const fs::path content = fs::path(IVORAK_TEST_SOURCE_DIR) / "../content";
    std::vector<std::string> files = {"scenes/Boot.scene",        "scenes/Main.scene",   "scenes/Home.scene",
                                      "scenes/ModeSelect.scene",  "scenes/LevelSelect.scene",
                                      "scenes/CharacterTest.scene", "scenes/Game.scene", "Toast.prefab",
                                      "SceneLoadingCanvas.prefab", "AlphaLoadingCanvas.prefab"};
    for (const auto& entry : fs::directory_iterator(content / "menus"))
        if (entry.path().extension() == ".prefab") files.push_back("menus/" + entry.path().filename().string());
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        const fs::path file = content / name;
        ASSERT_TRUE(fs::exists(file));
        const std::string path = fs::path(name).replace_extension().generic_string();
        for (const auto& problem : problemsOf(file, path, file.extension().string())) ADD_FAILURE() << problem;
        // The finished screens also give every button its sound.
        const bool finished = name == "scenes/Boot.scene" || name == "scenes/Home.scene" || name == "menus/BannerWidget.prefab";
        for (const auto& problem : buttonFaultsOf(file, path, finished)) ADD_FAILURE() << problem;
    }
}

TEST_F(ContentFiles, EveryBuiltInFileLoadsAndFindsWhatItNames) {
    const fs::path generated = IVORAK_GENERATED_DIR;
    if (!fs::exists(generated / "maps/default-map.prefab")) GTEST_SKIP() << "this build made no content";
    int files = 0;
    for (const fs::path& root : {fs::path(IVORAK_TEST_SOURCE_DIR) / "../content", generated}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".prefab" && extension != ".scene" && extension != ".controller" && extension != ".anim" &&
                extension != ".video")
                continue;
            // The engine's own sample scene is not the game's content.
            if (entry.path().filename() == "Sample.scene") continue;
            std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
            for (const auto& problem : problemsOf(entry.path(), path, extension)) ADD_FAILURE() << problem;
            ++files;
        }
    }
    EXPECT_GT(files, 400);
}

TEST_F(ContentLabels, ALabelTooLowForItsFontOrTooNarrowForItsTextIsFound) {
    test.writeContent("fixtures/labels.prefab", R"({"name": "Panel", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}, {"type": "ReplayGame", "timeCountDown": "Panel/Count"}],
      "children": [
        {"name": "Fits", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
          {"type": "Text", "text": "3", "fontSize": 72}]},
        {"name": "Count", "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
          {"type": "Text", "text": "", "fontSize": 72}, {"type": "TimeCountDown"}]},
        {"name": "Narrow", "components": [{"type": "RectTransform", "sizeDelta": [120, 100]},
          {"type": "Text", "text": "Thứ Năm", "fontSize": 44, "horizontalOverflow": "Overflow"}]},
        {"name": "Empty", "components": [{"type": "RectTransform", "sizeDelta": [300, 20]},
          {"type": "Text", "text": "", "fontSize": 40}]},
        {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [300, 150]}, {"type": "Image"},
          {"type": "Button"}], "children": [{"name": "Caption", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Xem quảng cáo, chơi lại", "fontSize": 44}]}]}]})");
    const auto unfit = unfitLabelsOf(test.contentDir() / "fixtures/labels.prefab", "fixtures/labels");
    ASSERT_EQ(unfit.size(), 4u) << ::testing::PrintToString(unfit);
    EXPECT_NE(unfit[0].find("Panel/Count: \"3\": nothing is drawn, the box is 80 high"), std::string::npos) << unfit[0];
    EXPECT_NE(unfit[1].find("Panel/Narrow: \"Thứ Năm\": line 1 is"), std::string::npos) << unfit[1];
    EXPECT_NE(unfit[2].find("Panel/Empty: \"0\": nothing is drawn"), std::string::npos) << unfit[2];
    EXPECT_NE(unfit[3].find("Panel/Button/Caption: \"Xem quảng cáo, chơi lại\" takes 2 lines, not 1"), std::string::npos)
        << unfit[3];
}

// Every scene and template, the built-in and the generated ones, on each phone.
TEST_F(ContentLabels, EveryLabelShowsTheLongestTextItIsGivenInsideItsBox) {
    const fs::path generated = IVORAK_GENERATED_DIR;
    if (!fs::exists(generated / "Data/SongData.json")) GTEST_SKIP() << "this build made no content";
    for (const auto& phone : testing_support::menu_layout::phones()) {
        SCOPED_TRACE(phone.name);
        testing_support::menu_layout::usePhone(*render, phone);
        int files = 0;
        for (const fs::path& root : {fs::path(IVORAK_TEST_SOURCE_DIR) / "../content", generated}) {
            for (const auto& entry : fs::recursive_directory_iterator(root)) {
                const std::string extension = entry.path().extension().string();
                if ((extension != ".prefab" && extension != ".scene") || entry.path().filename() == "Sample.scene") continue;
                const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
                for (const auto& fault : unfitLabelsOf(entry.path(), path)) ADD_FAILURE() << path << ": " << fault;
                ++files;
            }
        }
        EXPECT_GT(files, 60);
    }
}

}  // namespace
