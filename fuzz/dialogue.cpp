// Dialogue texts: a box reads the text, shows its first speech and is tapped through to the
// end, as a player would. Whatever the text holds, the box closes exactly once and never shows
// half a letter.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"

namespace {

void checkWholeLetters(const engine::Text& label) {
    if (engine::text::utf16Prefix(label.text, engine::text::utf16Length(label.text)) != label.text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::headlessEngine();
    fuzz::writeFile(fuzz::contentDir() / "maps" / "fuzz-Dialogue.txt", fuzz::view(data, size));
    engine::Resources::UnloadAll();

    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetActive(false);
    auto* dialog = box->AddComponent<game::Dialog>();
    auto* label = engine::GameObject::Create("Speech", box)->AddComponent<engine::Text>();
    dialog->dialogText = label;
    int closes = 0;
    dialog->Load("maps/fuzz-Dialogue", [&closes] { ++closes; });
    engine.step(1.0 / 60.0);
    checkWholeLetters(*label);
    // Each tap finishes the line being typed or takes the next one: two taps a line at most.
    const size_t taps = 2 * dialog->lines.size() + 2;
    for (size_t i = 0; i < taps && box->activeSelf(); ++i) {
        dialog->Skip();
        checkWholeLetters(*label);
    }
    engine.step(1.0 / 60.0);
    if (box->activeSelf() || closes != 1) std::abort();
    engine::GameObject::DestroyImmediate(box);
    engine::Resources::UnloadAll();
    return 0;
}
