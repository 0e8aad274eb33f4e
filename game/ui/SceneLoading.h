#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingProgress.h"

namespace game {

// A loading cover of panels switched on and off, for controls and animation events to call:
// StartLoading shows the background and content panels with the made-up percentage from 0,
// EndLoading reads 100 and switches the panels off 0.2 s of game time later. It never
// destroys itself. The first one created is the instance; Instance makes one from the template
// "SceneLoadingCanvas" when none lives, keeps it across scene loads and hides it at once.
class SceneLoading : public engine::Component {
public:
    static constexpr const char* kTemplate = "SceneLoadingCanvas";
    static constexpr float kHideDelaySeconds = 0.2f;

private:
    static inline engine::Ref<SceneLoading> instance_;

public:
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> content;
    int percent = 0;
    std::string percentSuffix = "%";
    LoadingProgress::Steps progressSteps = LoadingProgress::kSteps;

    static void Fields(engine::FieldList<SceneLoading>& f) {
        f("loadingText", &SceneLoading::loadingText)("bg", &SceneLoading::bg)("content", &SceneLoading::content);
    }

    // The live instance, made from the template (hidden) when there is none; never none.
    static SceneLoading* Instance();
    // The live instance if there is one, without making one.
    static SceneLoading* Current() { return instance_.get(); }

    void StartLoading();
    void EndLoading();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void InitView();
    void UpdateProgress();
    void Hide();
    void ShowPanels();
    void HidePanels();
    engine::Routine HideAfterDelay();
    void showPercent();

    int shownPercent_ = -1;
};

}  // namespace game
