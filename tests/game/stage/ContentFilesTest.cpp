// Every built-in content file loads quietly and every asset it names is there: prefabs and
// scenes with their sprites, clips, controllers and nested prefabs; controllers and clips with
// their frames; films with their pictures and sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "game/GameComponents.h"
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

class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();
    }
    testing_support::TestEngine test;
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

}  // namespace
