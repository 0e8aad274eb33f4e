#pragma once
#include <cstdint>

namespace game {

// The kind of screen a scene is; the gameplay reacts to the app being paused only in a game.
enum class ScreenType : int32_t { MAIN_MENU_SCREEN = 0, GAME_SCREEN = 1 };

}  // namespace game
