/*
 * Hides the listed debug objects at scene start and hands the console two static handlers. The
 * swap looks up the level model, hub and stage anew on each call, so it keeps hold of no scene
 * object and can be run between scenes.
 */
#include "game/DebugList.h"

#include "game/GameStatic.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/stage/MapData.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

namespace game {

void DebugList::Start() {
    for (const auto& object : debugObjects)
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    auto& console = sdk::Services::console();
    console.registerCommand("kc", "Khong chet", &DebugList::NotDie);
    console.registerCommand("sc", "Swap Character", &DebugList::SwapCharacter);
}

void DebugList::NotDie(int32_t value) { GameController::notDie = value >= 0; }

void DebugList::SwapCharacter() {
    // The flag flips even with no stage; a missing hub, game or stage skips just the swap below.
    if (LevelController* level = LevelController::Instance.get()) level->isSwapCharacter = !level->isSwapCharacter;
    GameStatic* hub = GameStatic::Instance.get();
    GameController* game = hub ? hub->gameController.get() : nullptr;
    if (MapData* stage = game ? game->mapData.get() : nullptr) stage->SwapCharacter();
}

}  // namespace game
