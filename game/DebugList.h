#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace game {

// For testers: hides the scene's debug-only objects when the scene starts and registers two
// console commands, "kc" (no death) and "sc" (swap the player's and the opponent's
// characters). The commands stay registered after the scene is gone.
class DebugList : public Singleton<DebugList> {
public:
    std::vector<engine::Ref<engine::GameObject>> debugObjects;

    static void Fields(engine::FieldList<DebugList>& f) { f("debugObjects", &DebugList::debugObjects); }

    // 0 or above: misses and wrong taps leave the health bar alone; below 0: they take it again.
    static void NotDie(int32_t value);
    // Flips the play-as-opponent flag and, in a song with a stage, swaps the two singers.
    static void SwapCharacter();

    void Start() override;
};

}  // namespace game
