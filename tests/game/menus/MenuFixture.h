#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "../ingame/InGameFixture.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/ingame/InGameAds.h"
#include "game/play/LevelController.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastHolder.h"
#include "game/ui/ToastManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

namespace menus_test {

// The ads manager as the menus see it: the in-game screens' scripted stand-in (a test rebinds a
// row while a rewarded ad "shows" through its onRewardedAsked hook).
using ScriptedAds = ingame_test::ScriptedAds;

// A menu screen's surroundings: the display with the game's components, scripted ads and
// analytics, a toast holder, and a level model when a test asks for one.
class MenuFixture : public testing_support::DisplayFixture {
public:
    explicit MenuFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : DisplayFixture(backend) {
        game::RegisterGameComponents();
        engine::Random::seed(20261230);
        game::GameConstants::ResetToDefaults();
        sdk::Services::install(analytics);
        // Kept across scenes, as the ads manager is.
        auto* adsObject = engine::GameObject::Create("ScriptedAds");
        engine::GameObject::DontDestroyOnLoad(adsObject);
        ads = adsObject->AddComponent<ScriptedAds>();
        game::InGameAds::current = ads;
        auto* canvas = engine::GameObject::Create("ToastCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* holder = engine::GameObject::Create("Toasts", canvas);
        auto* rect = holder->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        holder->AddComponent<game::ToastHolder>();
    }
    ~MenuFixture() {
        game::InGameAds::current = nullptr;
        game::GameConstants::ResetToDefaults();
        sdk::Services::reset();
    }

    // A level model over the given song data (none: an empty list).
    game::LevelController& level(std::shared_ptr<game::SongData> songs = nullptr) {
        auto* object = engine::GameObject::Create("LevelController");
        object->SetActive(false);
        auto* model = object->AddComponent<game::LevelController>();
        model->songData = songs ? std::move(songs) : std::make_shared<game::SongData>();
        object->SetActive(true);
        return *model;
    }

    // The messages of the toasts on screen, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        if (game::ToastManager* manager = game::ToastManager::Instance())
            for (const auto& object : manager->pool.active())
                if (object && object->activeSelf())
                    if (auto* toast = object->GetComponent<game::Toast>()) out.push_back(toast->message);
        return out;
    }
    // Saves the next frame as a PNG (in IVORAK_SCREENSHOT_DIR when set, to be looked at);
    // true once it is written.
    bool screenshot(const std::string& name) {
        std::filesystem::path file = shots_.path() / name;
        if (const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR"); dir && *dir) file = std::filesystem::path(dir) / name;
        render->captureScreenshot(file, render->framesRendered() + 1);
        step();
        return render->screenshotSaved();
    }

    // The design events sent, by name.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events())
            if (e.kind == sdk::analytics::AnalyticsEvent::Kind::Design) out.push_back(e.name);
        return out;
    }

    std::shared_ptr<sdk::analytics::ScriptedAnalytics> analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    ScriptedAds* ads = nullptr;

private:
    testing_support::TempDir shots_;
};

}  // namespace menus_test
