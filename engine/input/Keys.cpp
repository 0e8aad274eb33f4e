/*
 * Maps key names to indices and back by linear search: the main table first, then the aliases,
 * then the "Alpha" digit form. Every route ends in an index into kNames, or -1.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>

namespace engine::keys {
namespace {

// A key's index is its position here: "a" is 0, "0" is 26, "escape" is 36. Changing the count
// means changing kCount, which also sizes InputState's key tables.
constexpr std::array<std::string_view, kCount> kNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "escape", "return", "backspace", "delete",
    "tab", "space", "left", "right", "up", "down", "home", "end", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8",
    "f9", "f10", "f11", "f12", "shift", "ctrl", "alt", "pageup"};

struct Alias {
    std::string_view alias, name;
};
// Each target must be spelled as in kNames, because aliases are not followed to further aliases.
constexpr Alias kAliases[] = {{"leftarrow", "left"},   {"rightarrow", "right"}, {"uparrow", "up"},
                              {"downarrow", "down"},   {"enter", "return"},     {"back", "escape"},
                              {"esc", "escape"},       {"control", "ctrl"},     {"leftshift", "shift"},
                              {"rightshift", "shift"}, {"leftcontrol", "ctrl"}, {"rightcontrol", "ctrl"}};

// Only the first argument is folded, so the second must already be lower case.
bool equalsLower(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
    return true;
}

int find(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (equalsLower(name, kNames[i])) return int(i);
    return -1;
}

}  // namespace

// "Alpha7" matches no table entry, so its last character "7" is looked up and gives 33.
int indexOf(std::string_view name) {
    if (int i = find(name); i >= 0) return i;
    for (const auto& a : kAliases)
        if (equalsLower(name, a.alias)) return find(a.name);
    // "Alpha0".."Alpha9" name the digit keys.
    if (name.size() == 6 && equalsLower(name.substr(0, 5), "alpha") && std::isdigit(static_cast<unsigned char>(name[5])))
        return find(name.substr(5));
    return -1;
}

std::string_view nameOf(int index) { return index >= 0 && index < kCount ? kNames[size_t(index)] : std::string_view{}; }

}  // namespace engine::keys
