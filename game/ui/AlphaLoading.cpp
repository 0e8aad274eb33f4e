#include "game/ui/AlphaLoading.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

AlphaLoading* AlphaLoading::Instance() {
    if (AlphaLoading* live = instance_.get()) return live;
    engine::GameObject* object = nullptr;
    if (auto prefab = engine::Resources::Load<engine::Prefab>(kTemplate); prefab && prefab->root()) {
        object = engine::GameObject::Instantiate(*prefab->root());
    } else {
        engine::Log::Error(std::string("AlphaLoading: the template \"") + kTemplate +
                           "\" is missing; scene changes go on without a cover");
    }
    if (object && !object->GetComponent<AlphaLoading>()) {
        engine::Log::Error(std::string("AlphaLoading: the template \"") + kTemplate + "\" has no AlphaLoading");
        engine::GameObject::DestroyImmediate(object);
        object = nullptr;
    }
    if (!object) {
        object = engine::GameObject::Create(kTemplate);
        object->AddComponent<AlphaLoading>();
    }
    // A template built inactive has not woken yet; its overlay is the instance all the same.
    if (!instance_) instance_ = object->GetComponent<AlphaLoading>();
    engine::GameObject::DontDestroyOnLoad(object);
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

void AlphaLoading::showPercent() {
    engine::Text* label = loadingText.get();
    if (!label || percent == shownPercent_) return;
    shownPercent_ = percent;
    label->text = std::to_string(percent) + percentSuffix;
}

void AlphaLoading::fadeTo(float alpha, float seconds) {
    // Fades are never killed: the one made last sets the alpha each frame while it runs.
    if (engine::Image* image = bg.get()) engine::Tweens::fade(*image, alpha, seconds);
}

}  // namespace game
