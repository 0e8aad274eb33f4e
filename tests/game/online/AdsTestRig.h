#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/online/AdsManager.h"
#include "game/online/BannerArea.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "sdk/ads/ScriptedSecondaryAds.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "tests/sdk/SdkTestRig.h"

namespace ads_testing {

using sdk::ads::AdEvent;
using sdk::ads::AdFormat;
using sdk::ads::ShowResult;

// Unit ids and labels of the default settings, as the events carry them.
inline const std::string kInterstitialUnit = "house-pub/1000000002";
inline const std::string kRewardedUnit = "house-pub/1000000003";
inline const std::string kRewardedInterstitialUnit = "house-pub/1000000004";

// An ads manager over scripted networks on a manual clock. What the game sees (the overlay's
// start and end, the callers' actions) is noted in order with the frame and thread of each.
class AdsRig {
public:
    AdsRig() {
        sdk::Services::install(primary);
        sdk::Services::install(secondary);
        sdk::Services::install(analytics);
        // Debug trees are development builds, which stand for the editor; ads show here.
        engine::Application::configure(engine::Application::persistentDataPath(),
                                       engine::Application::streamingAssetsPath(), false);
        game::GameConstants::ResetToDefaults();
        game::BannerArea::bannerRatio = 0;
        game::AdsManager::loadingOverlay = {[this] { note("StartLoading"); }, [this] { note("EndLoading"); }};
    }
    ~AdsRig() {
        game::AdsManager::loadingOverlay = {};
        game::GameConstants::ResetToDefaults();
        game::BannerArea::bannerRatio = 0;
    }

    // Creates the manager and runs the frames of its set-up: the networks start, the ads load.
    game::AdsManager& start(int frames = 3) {
        object = engine::GameObject::Create("Ads");
        ads = object->AddComponent<game::AdsManager>();
        rig.frames(frames);
        return *ads;
    }

    void note(const std::string& what) {
        std::lock_guard lock(mutex_);
        seen_.push_back({what, rig.frame(), std::this_thread::get_id()});
    }
    std::function<void()> action(const std::string& name) {
        return [this, name] { note(name); };
    }
    std::function<void(bool)> shownAction(const std::string& name) {
        return [this, name](bool flag) { note(name + (flag ? "(true)" : "(false)")); };
    }

    // What was noted, joined by ", ".
    std::string seen() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (auto& s : seen_) out += (out.empty() ? "" : ", ") + s.what;
        return out;
    }
    int count(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return int(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.what == what; }));
    }
    int64_t frameOf(const std::string& what) const {
        std::lock_guard lock(mutex_);
        for (auto& s : seen_)
            if (s.what == what) return s.frame;
        return -1;
    }
    bool allOnMainThread() const {
        std::lock_guard lock(mutex_);
        return std::all_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.thread == rig.mainThread; });
    }
    void clearSeen() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

    // The analytics events sent, described ("ad show interstitial house ...").
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events()) out.push_back(e.describe());
        return out;
    }
    std::vector<std::string> adEvents() const {
        std::vector<std::string> out;
        for (auto& e : events())
            if (e.rfind("ad ", 0) == 0) out.push_back(e);
        return out;
    }

    bool bannerOnScreen() const { return ads->bannerView && ads->bannerView->isOnScreen(); }

    static void setRemoveAds(int value) { engine::StoredSettings::SetInt("remove_ads", value); }

    sdk_testing::SdkTestRig rig;
    std::shared_ptr<sdk::ads::ScriptedPrimaryAds> primary = std::make_shared<sdk::ads::ScriptedPrimaryAds>();
    std::shared_ptr<sdk::ads::ScriptedSecondaryAds> secondary = std::make_shared<sdk::ads::ScriptedSecondaryAds>();
    std::shared_ptr<sdk::analytics::ScriptedAnalytics> analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    engine::GameObject* object = nullptr;
    game::AdsManager* ads = nullptr;

private:
    struct Seen {
        std::string what;
        int64_t frame;
        std::thread::id thread;
    };
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace ads_testing
