#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingProgress.h"

namespace game {

// The full-screen overlay behind which scene changes and full-screen ads happen. One exists
// at a time: Instance makes it from the template "AlphaLoadingCanvas" on first use and keeps
// it across scene loads; it fades in on StartLoading, shows a made-up percentage climbing to
// 99, and on EndLoading reads 100, fades out and destroys itself; the next use makes a fresh
// one. Callers never keep it: every call is AlphaLoading::Instance()->StartLoading().
// Fades, the time-out and the wait before destruction run on game time.
class AlphaLoading : public engine::Component {
public:
    static constexpr const char* kTemplate = "AlphaLoadingCanvas";
    static constexpr float kFadeSeconds = 0.5f;

    // Seconds of game time after the last StartLoading at which the overlay hides itself.
    int timeout = 999999;

private:
    static inline engine::Ref<AlphaLoading> instance_;

public:
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> bg;
    int percent = 0;
    std::string percentSuffix = "%";
    // One drawn each frame: most frames stand still, the rest climb by 1 to 5.
    LoadingProgress::Steps progressSteps = LoadingProgress::kSteps;
    float elapsed = 0;

    static void Fields(engine::FieldList<AlphaLoading>& f) {
        f("timeout", &AlphaLoading::timeout)("loadingText", &AlphaLoading::loadingText)("bg", &AlphaLoading::bg);
    }

    // The live overlay, made from the template when there is none; never none (without the
    // template, an empty overlay that shows nothing, after an error line).
    static AlphaLoading* Instance();
    // The live overlay if there is one, without making one.
    static AlphaLoading* Current() { return instance_.get(); }

    void StartLoading();
    void EndLoading();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void InitView();
    void UpdateProgress();
    void Hide();
    engine::Routine DestroyAfterFade();
    void showPercent();
    void fadeTo(float alpha, float seconds);

    int shownPercent_ = -1;
};

}  // namespace game
