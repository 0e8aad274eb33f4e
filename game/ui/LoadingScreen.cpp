/*
 * Start begins the scene load unless one was handed in, and Update reads its progress to size the
 * bar and choose the text. The text is either a percentage or a network countdown. Both share
 * shown_, so the label is rewritten only when its figure or its kind changes.
 */
#include "game/ui/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstants.h"

namespace game {

void LoadingScreen::Start() {
    if (!loadOperation) loadOperation = engine::SceneManager::LoadSceneAsync(kNextScene);
    loadOperation->allowSceneActivation = true;
}

void LoadingScreen::Update() {
    const float p = loadOperation ? loadOperation->progress() : 0.0f;
    if (engine::Image* bar = progressBar.get())
        if (auto* rect = bar->GetComponent<engine::RectTransform>())
            rect->sizeDelta.x = minWidth + p * (maxWidth - minWidth);  // anchored at one side
    elapsed += engine::Time::deltaTime();

    engine::Text* text = progressText.get();
    if (!text) return;
    if (p > 0.5f && elapsed > 5) {
        const int timeoutMs = GameConstants::LoadingTimeoutMs;
        // Whole seconds, rounded up: a limit of 30000 ms with 12.4 s elapsed gives ceil(17.6) =
        // 18.
        const float left = std::ceil(float(timeoutMs / 1000) - elapsed);
        const int seconds = int(std::clamp(left, 0.0f, float(std::max(timeoutMs, 0))));
        // Held as a negative number so that it never reads as a percentage already shown.
        if (shown_ != -1 - seconds) {
            // 0 s is held as -1 and 18 s as -19.
            shown_ = -1 - seconds;
            text->text = std::string(kNetworkMessage) + std::to_string(seconds) + "s";
        }
        return;
    }
    // Cut, not rounded: 0.999 reads 99%.
    const int percent = int(p * 100);
    if (shown_ != percent) {
        shown_ = percent;
        text->text = std::to_string(percent) + "%";
    }
}

}  // namespace game
