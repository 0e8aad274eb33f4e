#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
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

// The ads manager as the menus see it. Interstitials show when `interstitialLoaded` and wait
// for closeInterstitial; a rewarded ad ends as `rewarded` says at once, or, when `holdRewarded`,
// waits for finishRewarded (the player still watching).
class ScriptedAds : public engine::Component, public game::InGameAds {
public:
    enum class Rewarded { Success, Failure, Skip };
    bool interstitialLoaded = false;
    Rewarded rewarded = Rewarded::Success;
    bool holdRewarded = false;
    std::vector<std::string> calls;

    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> result, std::function<void()> closed) override {
        calls.push_back(isMain ? "interstitial(main)" : "interstitial");
        if (!interstitialLoaded) {
            if (result) result(false);
            return;
        }
        pendingClose_ = std::move(closed);
        if (result) result(true);
    }
    void ShowRewardedAd(std::function<void()> success, std::function<void()> failure, std::function<void()> skip,
                        bool isHideLoading) override {
        calls.push_back(isHideLoading ? "rewarded(hideLoading)" : "rewarded");
        pending_ = {std::move(success), std::move(failure), std::move(skip)};
        if (!holdRewarded) finishRewarded(rewarded);
    }
    void showBannerView() override {}
    void hideBannerView() override {}

    void finishRewarded(Rewarded outcome) {
        auto pending = std::move(pending_);
        pending_ = {};
        auto& action = outcome == Rewarded::Success ? pending[0] : outcome == Rewarded::Failure ? pending[1] : pending[2];
        if (action) action();
    }
    void closeInterstitial() {
        auto closed = std::move(pendingClose_);
        pendingClose_ = nullptr;
        if (closed) closed();
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    std::vector<std::function<void()>> pending_;
    std::function<void()> pendingClose_;
};

// A menu screen's surroundings: the display with the game's components, scripted ads and
// analytics, a toast holder, and a level model when a test asks for one.
class MenuFixture : public testing_support::DisplayFixture {
public:
    explicit MenuFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : DisplayFixture(backend) {
        game::RegisterGameComponents();
        engine::Random::seed(20261230);
        game::GameConstants::ResetToDefaults();
        sdk::Services::install(analytics);
        auto* adsObject = engine::GameObject::Create("ScriptedAds");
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
    // The design events sent, by name.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events())
            if (e.kind == sdk::analytics::AnalyticsEvent::Kind::Design) out.push_back(e.name);
        return out;
    }

    std::shared_ptr<sdk::analytics::ScriptedAnalytics> analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    ScriptedAds* ads = nullptr;
};

}  // namespace menus_test
