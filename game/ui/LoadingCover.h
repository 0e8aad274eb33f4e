#pragma once
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

// A loading overlay made from its template and kept across scene loads, for the overlays'
// Instance(): a template that is missing, or lacks the overlay, gives an error line (ending in
// `withoutIt`) and an empty object carrying a bare overlay, so a caller always gets one.
template <class Cover>
Cover* MakeLoadingCover(const char* typeName, const char* templateName, const char* withoutIt) {
    engine::GameObject* object = nullptr;
    if (auto prefab = engine::Resources::Load<engine::Prefab>(templateName); prefab && prefab->root()) {
        object = engine::GameObject::Instantiate(*prefab->root());
    } else {
        engine::Log::Error(std::string(typeName) + ": the template \"" + templateName + "\" is missing; " + withoutIt);
    }
    if (object && !object->GetComponent<Cover>()) {
        engine::Log::Error(std::string(typeName) + ": the template \"" + templateName + "\" has no " + typeName);
        engine::GameObject::DestroyImmediate(object);
        object = nullptr;
    }
    if (!object) {
        object = engine::GameObject::Create(templateName);
        object->AddComponent<Cover>();
    }
    engine::GameObject::DontDestroyOnLoad(object);
    return object->GetComponent<Cover>();
}

}  // namespace game
