#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameStatic.h"
#include "game/core/InGameDebugAddToScreen.h"
#include "game/core/sprite.h"
#include "game/play/LevelController.h"
#include "game/play/SongData.h"

namespace game {

void RegisterGameComponents() {
    SongData::RegisterLoader();
    engine::ComponentRegistry::Register<LevelController>("LevelController");
    engine::ComponentRegistry::Register<GameStatic>("GameStatic");
    engine::ComponentRegistry::Register<sprite>("sprite");
    engine::ComponentRegistry::Register<InGameDebugAddToScreen>("InGameDebugAddToScreen");
}

}  // namespace game
