/*
 * Looks up a disc picture by testing the song id against a list of key fragments.
 */
#include "game/menus/SongDiscAvatar.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

std::shared_ptr<engine::Sprite> SongDiscAvatar::getAvatar(std::string_view id) const {
    if (discSprites.empty()) {
        engine::Log::Error("SongDiscAvatar: no disc pictures; '" + std::string(id) + "' gets none");
        return nullptr;
    }
    // Keys are tried in list order, so a more specific key must stand before a shorter one it
    // contains. Keys without a picture are ignored.
    for (size_t i = 0; i < discKeys.size() && i < discSprites.size(); ++i)
        if (id.find(discKeys[i]) != std::string_view::npos) return discSprites[i];
    return discSprites[0];
}

}  // namespace game
