/*
 * Loads the scene "Home" as soon as the component starts.
 */
#include "game/ui/HomeLoader.h"

#include "engine/scene/SceneManager.h"

namespace game {

void HomeLoader::Start() { engine::SceneManager::LoadScene(kHomeScene); }

}  // namespace game
