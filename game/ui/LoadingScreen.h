#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The boot screen: loads "Main" in the background as soon as its scene starts and lets the
// engine switch to it the moment it is in. Meanwhile the bar widens with the load and the
// text shows its percentage; a load past half way that is still going after 5 s asks the
// player to turn the network on, with a countdown that stops at 0s (nothing happens then:
// the load goes on).
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kNextScene = "Main";
    static constexpr const char* kNetworkMessage = "Bật mạng để tải bài hát mới...";

    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;  // may be absent: the bar still moves
    float minWidth = 76.86f;
    float maxWidth = 634.32f;
    float elapsed = 0;  // seconds of game time since the scene started
    // The load of "Main". One handed in before the scene starts is followed instead (tests).
    std::shared_ptr<engine::AsyncOperation> loadOperation;

    static void Fields(engine::FieldList<LoadingScreen>& f) {
        f("progressBar", &LoadingScreen::progressBar)("progressText", &LoadingScreen::progressText);
    }

    void Start() override;
    void Update() override;

private:
    // What the text shows, as a number: the percentage, or the seconds left (negative).
    int shown_ = -1000;
};

}  // namespace game
