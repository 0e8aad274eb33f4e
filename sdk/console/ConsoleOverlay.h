#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/Service.h"

namespace sdk::console {

class DebugConsole;

// The console on screen for testers: the backquote key opens and closes it; while open, typed
// text goes to its input line, backspace takes back the last character, return runs the line,
// up and down step through the history and escape closes it. The top part of the screen shows
// the latest output above the line being typed. Drawn with the engine's interface, above
// everything else, and kept across scene changes.
class ConsoleOverlay : public Service {
public:
    static constexpr int kSortingOrder = 32500;
    static constexpr size_t kLinesShown = 14;

    ConsoleOverlay();
    ~ConsoleOverlay() override;

    void onAfterUpdate() override;
    void onShutdown() override;

    engine::GameObject* root() const { return root_.get(); }

private:
    void handleInput(DebugConsole& console);
    void draw(DebugConsole& console);

    engine::Ref<engine::GameObject> root_;
    std::string shownOutput_;
    std::string shownInput_;
};

}  // namespace sdk::console
