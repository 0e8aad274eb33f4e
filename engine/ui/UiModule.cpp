/*
 * Ties the interface to the engine's loop: it registers the canvases for drawing, lets input
 * scripts find controls by path, and lays out and handles events on each poll.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
UiModule::UiModule() {
    current_ = this;
    if (RenderModule* render = RenderModule::current()) {
        render->addDrawSource(&canvases_);
        registered_ = true;
    } else {
        Log::Warning("UiModule: no render module; the interface lays out and takes touches but is not drawn");
    }
    auto& script = InputState::get().script();
    // Controls by their rectangle's centre; anything else as the render module finds it.
    script.setLocator([previous = script.locator()](std::string_view path) -> std::optional<Vector2> {
        GameObject* object = GameObject::FindByPath(path);
        if (!object) return std::nullopt;
        if (auto* rt = object->GetComponent<RectTransform>()) {
            CanvasSystem::layout();  // where it is now, not where it was
            return rt->localToScreen().apply(rt->rect().center());
        }
        return previous ? previous(path) : std::nullopt;
    });
}

UiModule::~UiModule() {
    // A newer module may have taken over current_ by now; it must not be cleared then.
    if (current_ == this) current_ = nullptr;
}

bool UiModule::onPollEvents() {
    // Layout comes first, so events are matched against this frame's rectangles.
    CanvasSystem::layout();
    events_.process();
    return true;
}

void UiModule::onShutdown() {
    // The render module holds a pointer to canvases_, so it is withdrawn before this object goes.
    // Clearing registered_ makes a second shutdown do nothing.
    if (registered_)
        if (RenderModule* render = RenderModule::current()) render->removeDrawSource(&canvases_);
    registered_ = false;
}

}  // namespace engine
