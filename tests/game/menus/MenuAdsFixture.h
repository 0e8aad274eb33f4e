#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../ui/OverlayFixture.h"
#include "engine/app/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/online/AdsManager.h"
#include "game/online/BannerArea.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "sdk/ads/ScriptedSecondaryAds.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/haptics/RecordingHaptics.h"

namespace menu_ads_test {

// A menu screen over the real ads manager: the display, the game's components, scripted ad
// networks, analytics that keep their events, recorded haptics, and scene names whose loads
// are only written down.
class MenuAdsFixture : public testing_support::OverlayFixture {
public:
    explicit MenuAdsFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : OverlayFixture(backend) {
        sdk::Services::reset();
        test.engine().addModule(std::make_unique<sdk::SdkModule>());
        sdk::Services::install(primary);
        sdk::Services::install(secondary);
        sdk::Services::install(analytics);
        sdk::Services::install(haptics);
        // Debug trees stand for the editor, where the first network's rewarded ads are passed over.
        engine::Application::configure(engine::Application::persistentDataPath(),
                                       engine::Application::streamingAssetsPath(), false);
        game::GameConstants::ResetToDefaults();
        game::BannerArea::bannerRatio = 0;
    }
    ~MenuAdsFixture() {
        for (const auto& name : recorded_) engine::SceneManager::UnregisterScene(name);
        sdk::Services::reset();
        game::GameConstants::ResetToDefaults();
        game::BannerArea::bannerRatio = 0;
    }

    // The ads manager with its networks started and its ads loaded.
    game::AdsManager& startAds() {
        engine::GameObject* object = engine::GameObject::Create("Ads");
        auto* ads = object->AddComponent<game::AdsManager>();
        step(3);
        return *ads;
    }
    // The next rewarded ad of the first network fails to show; one without a fill leaves none.
    void failNextRewarded() {
        primary->scriptShows(sdk::ads::AdFormat::Rewarded, {{{sdk::ads::AdEvent::FailedToShow}, 0.1}});
    }

    // Loads of these scenes make an empty scene and are written down in loads.
    void recordScenes(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            recorded_.push_back(n);
            engine::SceneManager::RegisterScene(n, [this, n](engine::Scene&) { loads.push_back(n); });
        }
    }
    void loadScene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        step();
    }

    // Design events whose name starts with the prefix, described ("design BoostItem:Health:x").
    std::vector<std::string> designEvents(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : analytics->events())
            if (e.kind == sdk::analytics::AnalyticsEvent::Kind::Design && e.name.rfind(prefix, 0) == 0)
                out.push_back(e.describe());
        return out;
    }

    // The frame on screen, kept in IVORAK_SHOTS_DIR when that is set.
    std::filesystem::path shot(const std::string& name) {
        step();
        auto file = test.dataDir() / (name + ".png");
        render->backend().saveScreenshot(file);
        if (const char* keep = std::getenv("IVORAK_SHOTS_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return file;
    }

    std::shared_ptr<sdk::ads::ScriptedPrimaryAds> primary = std::make_shared<sdk::ads::ScriptedPrimaryAds>();
    std::shared_ptr<sdk::ads::ScriptedSecondaryAds> secondary = std::make_shared<sdk::ads::ScriptedSecondaryAds>();
    std::shared_ptr<sdk::analytics::ScriptedAnalytics> analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    std::shared_ptr<sdk::haptics::RecordingHaptics> haptics = std::make_shared<sdk::haptics::RecordingHaptics>();
    std::vector<std::string> loads;

private:
    std::vector<std::string> recorded_;
};

}  // namespace menu_ads_test
