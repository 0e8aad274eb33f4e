#include "game/ui/SceneLoading.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

SceneLoading* SceneLoading::Instance() {
    if (SceneLoading* live = instance_.get()) return live;
    engine::GameObject* object = nullptr;
    if (auto prefab = engine::Resources::Load<engine::Prefab>(kTemplate); prefab && prefab->root()) {
        object = engine::GameObject::Instantiate(*prefab->root());
    } else {
        engine::Log::Error(std::string("SceneLoading: the template \"") + kTemplate + "\" is missing; loading shows no cover");
    }
    if (object && !object->GetComponent<SceneLoading>()) {
        engine::Log::Error(std::string("SceneLoading: the template \"") + kTemplate + "\" has no SceneLoading");
        engine::GameObject::DestroyImmediate(object);
        object = nullptr;
    }
    if (!object) {
        object = engine::GameObject::Create(kTemplate);
        object->AddComponent<SceneLoading>();
    }
    // A template built inactive has not woken yet; its overlay is the instance all the same.
    if (!instance_) instance_ = object->GetComponent<SceneLoading>();
    engine::GameObject::DontDestroyOnLoad(object);
    instance_->Hide();
    return instance_.get();
}

void SceneLoading::Awake() {
    // A later one stays beside the instance: its own controls may still start and end it.
    if (!instance_) instance_ = this;
}

void SceneLoading::Start() { InitView(); }

void SceneLoading::Update() { UpdateProgress(); }

void SceneLoading::StartLoading() {
    // A hide still pending (the one Instance runs on a new overlay, or an EndLoading just
    // before) would switch the panels off right after they were asked on.
    StopAllRoutines();
    percent = 0;
    InitView();
    ShowPanels();
}

void SceneLoading::EndLoading() { Hide(); }

void SceneLoading::InitView() { showPercent(); }

void SceneLoading::UpdateProgress() {
    percent = LoadingProgress::Advance(percent, progressSteps);
    showPercent();
}

void SceneLoading::Hide() {
    percent = 100;
    StartRoutine(HideAfterDelay());
}

void SceneLoading::ShowPanels() {
    if (engine::GameObject* panel = bg.get()) panel->SetActive(true);
    if (engine::GameObject* panel = content.get()) panel->SetActive(true);
}

void SceneLoading::HidePanels() {
    if (engine::GameObject* panel = bg.get()) panel->SetActive(false);
    if (engine::GameObject* panel = content.get()) panel->SetActive(false);
}

engine::Routine SceneLoading::HideAfterDelay() {
    co_await engine::WaitForSeconds{kHideDelaySeconds};
    HidePanels();
}

void SceneLoading::showPercent() {
    engine::Text* label = loadingText.get();
    if (!label || percent == shownPercent_) return;
    shownPercent_ = percent;
    label->text = std::to_string(percent) + percentSuffix;
}

}  // namespace game
