/*
 * Puts the debug console on screen and feeds it the keyboard. After each update the typed
 * characters and keys go to the DebugConsole first, and then its output and input line are copied
 * into two text objects, so a key shows its effect in the same frame. The console owns the open
 * flag, the input and the history; this class keeps only a reference to its object tree and the
 * texts last shown. The tree is built when the console is first drawn open, and is hidden rather
 * than destroyed on closing.
 */
#include "sdk/console/ConsoleOverlay.h"

#include "engine/assets/ObjectDocument.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

namespace sdk::console {
namespace {

const char* kOverlay = R"({"objects": [{"name": "DebugConsole", "components": [
  {"type": "Canvas", "sortingOrder": 32500},
  {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
 "children": [{"name": "Panel", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0.55], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#102418E6"}],
   "children": [
    {"name": "Output", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -110],
       "anchoredPosition": [0, 35]},
      {"type": "Text", "fontSize": 30, "color": "#D8F5D0", "alignment": "LowerLeft", "richText": false, "raycastTarget": false}]},
    {"name": "Input", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 15], "sizeDelta": [-40, 60]},
      {"type": "Text", "fontSize": 36, "color": "#FFFFFF", "alignment": "MiddleLeft", "richText": false, "raycastTarget": false}]}]}]}]})";

// The last UTF-8 character of a text, however many bytes it takes.
void dropLastCharacter(std::string& text) {
    // Continuation bytes look like 10xxxxxx, so bytes are popped until one that isn't a
    // continuation has gone. For "é" (C3 A9), A9 is popped and the loop goes on, then C3 is popped
    // and it stops.
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

void setText(engine::GameObject* root, std::string_view path, const std::string& text) {
    // A missing root, path or Text component makes this do nothing.
    auto* object = root ? root->Find(path) : nullptr;
    if (auto* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

ConsoleOverlay::ConsoleOverlay() = default;

// Repeats the shutdown for an overlay that was never shut down; after an earlier onShutdown the
// reference is empty and nothing happens.
ConsoleOverlay::~ConsoleOverlay() { onShutdown(); }

void ConsoleOverlay::onShutdown() {
    if (auto* root = root_.get()) engine::GameObject::Destroy(root);
    root_.reset();
}

void ConsoleOverlay::onAfterUpdate() {
    DebugConsole& console = Services::console();
    // Typed text is what carries the backquote, so the platform keeps sending it.
    engine::InputState::get().requestTextInput(true);
    handleInput(console);
    draw(console);
}

void ConsoleOverlay::handleInput(DebugConsole& console) {
    // Characters are taken in order, so a backquote affects those after it: with the console
    // closed, "`kc" in one frame opens it and leaves "kc" in the input.
    for (char c : engine::Input::inputString()) {
        if (c == '`') {
            console.toggle();
            continue;
        }
        // Control characters below 0x20 are left to the key checks further down, while bytes from
        // 0x80 up pass, which keeps multi-byte UTF-8 characters whole.
        if (console.isOpen() && (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80))) console.input += c;
    }
    if (!console.isOpen()) return;
    // Closing leaves the line being typed in place, and returning here ignores the other keys of
    // this frame.
    if (engine::Input::GetKeyDown("escape")) {
        console.setOpen(false);
        return;
    }
    if (engine::Input::GetKeyDown("backspace")) dropLastCharacter(console.input);
    // Runs after the typed characters were appended, so text arriving in the same frame as return
    // is part of the submitted line.
    if (engine::Input::GetKeyDown("return")) console.submit();
    if (engine::Input::GetKeyDown("up"))
        if (auto line = console.historyPrevious()) console.input = *line;
    if (engine::Input::GetKeyDown("down"))
        if (auto line = console.historyNext()) console.input = *line;
}

void ConsoleOverlay::draw(DebugConsole& console) {
    auto* root = root_.get();
    if (!console.isOpen()) {
        if (root && root->activeSelf()) root->SetActive(false);
        return;
    }
    if (!root) {
        auto* world = engine::World::current();
        auto* scene = world ? world->activeScene() : nullptr;
        // Without an active scene root_ stays empty, so the next frame tries again.
        if (!scene) return;
        auto objects = engine::ObjectDocument::read(kOverlay, "debug console");
        if (objects.empty()) return;
        root = scene->adopt(std::move(objects.front()));
        // Keeps the tree through scene changes; should it vanish anyway, root_ yields null and it
        // is built anew.
        engine::GameObject::DontDestroyOnLoad(root);
        root_ = root;
        // Nothing shown yet. (One character assigned, not a literal: g++ 12 at -O3 raises a
        // false -Wrestrict on the literal.)
        shownOutput_.assign(1, '\x01');
        shownInput_.assign(1, '\x01');
    }
    if (!root->activeSelf()) root->SetActive(true);

    const auto& lines = console.output();
    size_t first = lines.size() > kLinesShown ? lines.size() - kLinesShown : 0;
    std::string output;
    for (size_t i = first; i < lines.size(); ++i) output += (i > first ? "\n" : "") + lines[i];
    // The text object is touched only when the text differs from what was last shown, and the
    // cache is updated in the same expression.
    if (output != shownOutput_) setText(root, "Panel/Output", shownOutput_ = output);
    std::string input = "> " + console.input + "_";
    if (input != shownInput_) setText(root, "Panel/Input", shownInput_ = input);
}

}  // namespace sdk::console
