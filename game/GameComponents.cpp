#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/play/LevelController.h"
#include "game/play/SongData.h"

namespace game {

void RegisterGameComponents() {
    SongData::RegisterLoader();
    engine::ComponentRegistry::Register<LevelController>("LevelController");
}

}  // namespace game
