/*
 * Turns HTML colour text into a Color, through a table of names when there is no leading '#' and
 * through hex digits when there is. Both routes end in float channels, the hex one by way of
 * bytes. Text that fits neither form gives an empty optional, so a caller can tell bad text from
 * black.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Gives -1 for anything but a hex digit; test for that before using the result in arithmetic.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be in lower case, since the lookup lowers its input and compares exactly.
constexpr std::array kNamed{
    NamedColor{"red", Color(1, 0, 0)},          NamedColor{"cyan", Color(0, 1, 1)},
    NamedColor{"blue", Color(0, 0, 1)},         NamedColor{"darkblue", Color::fromBytes(0, 0, 160)},
    NamedColor{"lightblue", Color::fromBytes(173, 216, 230)},
    NamedColor{"purple", Color::fromBytes(128, 0, 128)},
    NamedColor{"yellow", Color(1, 1, 0)},       NamedColor{"lime", Color(0, 1, 0)},
    NamedColor{"fuchsia", Color(1, 0, 1)},      NamedColor{"magenta", Color(1, 0, 1)},
    NamedColor{"white", Color(1, 1, 1)},        NamedColor{"silver", Color::fromBytes(192, 192, 192)},
    NamedColor{"grey", Color::fromBytes(128, 128, 128)},
    NamedColor{"gray", Color::fromBytes(128, 128, 128)},
    NamedColor{"black", Color(0, 0, 0)},        NamedColor{"orange", Color::fromBytes(255, 165, 0)},
    NamedColor{"brown", Color::fromBytes(165, 42, 42)},
    NamedColor{"maroon", Color::fromBytes(128, 0, 0)},
    NamedColor{"green", Color::fromBytes(0, 128, 0)},
    NamedColor{"olive", Color::fromBytes(128, 128, 0)},
    NamedColor{"navy", Color::fromBytes(0, 0, 128)},
    NamedColor{"teal", Color::fromBytes(0, 128, 128)},
    NamedColor{"aqua", Color(0, 1, 1)},
};

}  // namespace

std::optional<Color> Color::parseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        // tolower is undefined for negative values other than EOF, which bytes above 0x7F can be
        // where char is signed, hence the cast.
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& named : kNamed)
            if (named.name == lower) return named.color;
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Alpha starts at 255, so the three- and six-digit forms come out opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) {
            int d = hexDigit(hex[i]);
            if (d < 0) return std::nullopt;
            // Times 17 doubles the digit: '8' gives 136, the same as "88".
            channels[i] = d * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = hi * 16 + lo;
        }
    } else {
        return std::nullopt;
    }
    return Color::fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
