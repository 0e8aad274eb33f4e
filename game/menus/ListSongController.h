#pragma once
#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/menus/BuiltInSongIds.h"

namespace game {

// The free-play song list. Its two id lists are class-wide and constant, so the constants and
// the one-time unlock pass can read them before any list screen exists.
class ListSongController : public engine::Component {
public:
    // The songs whose charts and tracks ship with the game, each named by its singer's and its
    // title's words, in the order of the content's song list; the first is the default song.
    // (The tutorial and "kelundo" ship too.)
    static constexpr auto BuiltInSongIds = builtin::SongIds;
    // Songs unlocked from the first start; membership ignores case.
    static constexpr std::array<std::string_view, 1> FreeSongIds{"tutorial"};
};

}  // namespace game
