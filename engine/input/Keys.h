#pragma once
#include <string_view>

namespace engine {

// Keys by name, as game code and scene data spell them: letters and digits ("p", "0"), "escape"
// (also the back button of a phone), "return", "backspace", "delete", "tab", "space", "left",
// "right", "up", "down", "home", "end", "f1".."f12", "shift", "ctrl", "alt". Names are compared
// without regard to case; "LeftArrow", "Alpha0", "Enter" and "Back" are accepted too.
namespace keys {

constexpr int kCount = 64;
// The index of a key name, or -1 for a name the engine does not know.
int indexOf(std::string_view name);
std::string_view nameOf(int index);

}  // namespace keys
}  // namespace engine
