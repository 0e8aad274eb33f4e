#include "game/ui/AlphaLoading.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingCover.h"

namespace game {

AlphaLoading* AlphaLoading::Instance() {
    if (AlphaLoading* live = instance_.get()) return live;
    AlphaLoading* made = MakeLoadingCover<AlphaLoading>("AlphaLoading", kTemplate, "scene changes go on without a cover");
    // A template built inactive has not woken yet; its overlay is the instance all the same.
    if (!instance_) instance_ = made;
    return instance_.get();
}

void AlphaLoading::Awake() {
    // An overlay placed while another lives must never cover the screen beside it.
    if (AlphaLoading* live = instance_.get(); live && live != this) {
        engine::GameObject::DestroyImmediate(gameObject());
        return;
    }
    instance_ = this;
}

void AlphaLoading::Start() { InitView(); }

void AlphaLoading::Update() { UpdateProgress(); }

void AlphaLoading::StartLoading() {
    // A StartLoading while hiding (the next song after an interstitial) keeps the overlay: its
    // pending destruction would otherwise uncover the scene switch it is meant to hide.
    StopAllRoutines();
    InitView();
    fadeTo(1, kFadeSeconds);
}

void AlphaLoading::EndLoading() { Hide(); }

void AlphaLoading::InitView() {
    showPercent();
    elapsed = 0;
    fadeTo(0, 0);
}

void AlphaLoading::UpdateProgress() {
    percent = LoadingProgress::Advance(percent, progressSteps);
    showPercent();
    elapsed += engine::Time::deltaTime();
    if (elapsed > float(timeout)) Hide();
}

void AlphaLoading::Hide() {
    fadeTo(0, kFadeSeconds);
    percent = 100;
    StartRoutine(DestroyAfterFade());
}

engine::Routine AlphaLoading::DestroyAfterFade() {
    co_await engine::WaitForSeconds{kFadeSeconds};
    engine::GameObject::Destroy(gameObject());
}

void AlphaLoading::showPercent() { LoadingProgress::Show(loadingText.get(), percent, percentSuffix, shownPercent_); }

void AlphaLoading::fadeTo(float alpha, float seconds) {
    // Fades are never killed: the one made last sets the alpha each frame while it runs.
    if (engine::Image* image = bg.get()) engine::Tweens::fade(*image, alpha, seconds);
}

}  // namespace game
