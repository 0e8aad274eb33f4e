#include "game/ui/SceneLoading.h"

#include "engine/scene/GameObject.h"
#include "game/ui/LoadingCover.h"

namespace game {

SceneLoading* SceneLoading::Instance() {
    if (SceneLoading* live = instance_.get()) return live;
    SceneLoading* made = MakeLoadingCover<SceneLoading>("SceneLoading", kTemplate, "loading shows no cover");
    // A template built inactive has not woken yet; its overlay is the instance all the same.
    if (!instance_) instance_ = made;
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

void SceneLoading::showPercent() { LoadingProgress::Show(loadingText.get(), percent, percentSuffix, shownPercent_); }

}  // namespace game
