/*
 * Takes a toast object from the pool, or builds one from the template, puts it under the current
 * holder and starts it with this manager as its cache. When the rise ends the toast calls
 * backToCache, which releases the object for a later message. With no holder or no template the
 * call logs the reason and returns without running onDone.
 */
#include "game/ui/ToastManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastHolder.h"

namespace game {

void ToastManager::showToast(const std::string& message, bool /*flag*/, std::function<void()> onDone) {
    ToastHolder* holder = ToastHolder::Current();
    if (!holder) {
        engine::Log::Error("Can not find toast holder. Please add one");
        return;
    }
    // Toasts that went with a scene mid-rise never came back; they must not pile up in use.
    pool.DropDestroyedActive();
    engine::GameObject* object = pool.Take();
    if (!object) {
        object = CreateToastObject(holder->gameObject());
        if (!object) return;
        // Only an object made here is added; one that came from Take is not added again.
        pool.AddActive(object);
    }
    object->SetActive(true);
    // Local placement kept: the toast's anchored position, set next, is what places it.
    object->SetParent(holder->gameObject(), false);
    object->transform().setLocalScale({1, 1, 1});
    // An object with a rectangle is placed by Toast through its anchored position; one without is
    // put at zero here.
    if (!object->GetComponent<engine::RectTransform>()) object->transform().setPosition({0, 0, 0});
    Toast* toast = object->GetComponent<Toast>();
    if (!toast) {
        engine::Log::Warning("ToastManager: " + object->path() + " has no Toast; the message is not shown");
        return;
    }
    toast->showToast(this, message, std::move(onDone));
}

void ToastManager::backToCache(engine::GameObject* toast) { pool.Release(toast); }

engine::GameObject* ToastManager::CreateToastObject(engine::GameObject* holder) {
    auto prefab = engine::Resources::Load<engine::Prefab>(kTemplate);
    // A prefab that loads but has no root is treated as missing too.
    if (!prefab || !prefab->root()) {
        engine::Log::Warning(std::string("ToastManager: the template \"") + kTemplate + "\" is missing; no toast shows");
        return nullptr;
    }
    return engine::GameObject::Instantiate(*prefab->root(), holder);
}

}  // namespace game
