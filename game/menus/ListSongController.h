#pragma once
#include <array>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// The free-play song list. Its two id lists are class-wide and constant, so the constants and
// the one-time unlock pass can read them before any list screen exists.
class ListSongController : public engine::Component {
public:
    // The songs whose charts and tracks ship with the game; the first is the default song.
    static constexpr std::array<std::string_view, 22> BuiltInSongIds{
        "tutorial",         "kelundo",          "ivo_first-light",  "ivo_paper-moon",
        "ivo_night-bus",    "mara_glass-steps", "mara_low-tide",    "mara_city-rain",
        "tavro_iron-drum",  "tavro_red-sky",    "tavro_fast-lane",  "lin_soft-echo",
        "lin_blue-hour",    "lin_kite-string",  "oren_sand-clock",  "oren_far-shore",
        "oren_last-train",  "vesa_neon-vine",   "vesa_cold-spark",  "vesa_high-wire",
        "kelundo_finale",   "ivo_homecoming",
    };
    // Songs unlocked from the first start; membership ignores case.
    static constexpr std::array<std::string_view, 1> FreeSongIds{"tutorial"};
};

}  // namespace game
