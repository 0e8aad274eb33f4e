#pragma once
#include <functional>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/core/Singleton.h"
#include "game/ui/IToastCache.h"

namespace game {

// Shows toasts: one-line messages that rise for 2.5 s under the scene's ToastHolder. Each call
// takes a pooled toast object (made from the template "Toast" when none is free); there is no
// queue, so several toasts rise over one another, the newest on top. Instance() is none while
// the app quits: callers check.
class ToastManager : public Singleton<ToastManager>, public IToastCache {
public:
    static constexpr const char* kTemplate = "Toast";

    ObjectPool pool;

    static void Fields(engine::FieldList<ToastManager>&) {}

    // flag has no effect (every caller passes false); onDone runs once the toast has ended.
    void showToast(const std::string& message, bool flag, std::function<void()> onDone);
    void backToCache(engine::GameObject* toast) override;

private:
    engine::GameObject* CreateToastObject(engine::GameObject* holder);
};

}  // namespace game
