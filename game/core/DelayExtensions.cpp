/*
 * Waits for the game time, then calls func unless it is empty.
 */
#include "game/core/DelayExtensions.h"

namespace game {

engine::Routine DelayExtensions::WaitAndInvoke(float time, std::function<void()> func) {
    co_await engine::WaitForSeconds{time};
    if (func) func();
}

}  // namespace game
