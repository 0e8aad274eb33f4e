#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"

namespace stage_fixtures {

// The hand-written characters, stages and note skins beside these tests ("chars/test-singer",
// "maps/test-stage", "notes/test-notes"), searched before every other content root.
inline void Use() {
    game::RegisterGameComponents();
    auto roots = engine::Resources::roots();
    roots.insert(roots.begin(), std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "game/stage/fixtures");
    engine::Resources::SetRoots(roots);
}

// A live copy of a template, as the stage loader makes one; none when it does not load.
inline engine::GameObject* Instantiate(std::string_view path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    return prefab ? engine::GameObject::Instantiate(*prefab->root()) : nullptr;
}

// The triggers now set on an animator, in the controller's order.
inline std::vector<std::string> SetTriggers(const engine::Animator& animator) {
    std::vector<std::string> set;
    for (const auto& p : animator.parameters())
        if (p.type == engine::AnimatorParameterType::Trigger && animator.IsTriggerSet(p.name)) set.push_back(p.name);
    return set;
}

inline void ResetTriggers(engine::Animator& animator) {
    for (const auto& p : animator.parameters())
        if (p.type == engine::AnimatorParameterType::Trigger) animator.ResetTrigger(p.name);
}

}  // namespace stage_fixtures
