/*
 * Builds the SDK services from the settings and puts them into Services, where other code asks for
 * them. InitServices registers the video types, loads and installs the settings, then installs the
 * ad display, the two ad networks that share it, analytics with its source of remote values, and
 * haptics. Last it hands the engine an SdkModule, which passes the frame's callbacks on to what
 * was installed.
 */
#include "sdk/SdkServices.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/ComponentRegistry.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"
#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/HouseSecondaryAds.h"
#include "sdk/ads/UiAdPresenter.h"
#include "sdk/analytics/FileAnalytics.h"
#include "sdk/analytics/FileRemoteValues.h"
#include "sdk/analytics/HttpsRemoteValues.h"
#include "sdk/console/ConsoleOverlay.h"
#include "sdk/haptics/ControllerHaptics.h"
#include "sdk/video/VideoClip.h"
#include "sdk/video/VideoPlayer.h"

namespace sdk {
namespace {

// A file named by the settings, kept inside the data folder.
std::filesystem::path dataFile(const std::string& name, const char* fallback, const char* what) {
    const auto& root = engine::Application::persistentDataPath();
    // join yields no path for a name it refuses; the fallback name is then used in the same
    // folder, so the caller gets a path either way.
    if (auto path = engine::safepath::join(root, name)) return *path;
    engine::Log::Warning(std::string("SDK settings: the ") + what + " file '" + engine::logText(name) +
                         "' is not a plain name inside the data folder; '" + fallback + "' is used");
    return root / fallback;
}

}  // namespace

void RegisterSdkTypes() {
    engine::ComponentRegistry::Register<video::VideoPlayer>("VideoPlayer");
    video::VideoClip::registerLoader();
}

void InitServices(engine::Engine& engine, const std::vector<std::string>& settingOverrides) {
    RegisterSdkTypes();
    SdkSettings settings = SdkSettings::load(engine::Application::persistentDataPath(), settingOverrides);
    // Passed as a copy, because the constructors below still read from settings.
    Services::installSettings(settings);

    // Made before the networks, since both are given this same display. Without a render module it
    // gets no presenter.
    auto display = std::make_shared<ads::HouseAdDisplay>();
    if (engine.module<engine::RenderModule>()) display->setPresenter(std::make_shared<ads::UiAdPresenter>(display));
    Services::install(display);
    Services::install(std::make_shared<ads::HousePrimaryAds>(settings.primary, display));
    Services::install(std::make_shared<ads::HouseSecondaryAds>(settings.secondary, display));

    std::unique_ptr<analytics::RemoteValueSource> remote;
    // An address takes precedence: when remoteValuesUrl is set, remoteValuesFile is not used at
    // all.
    if (!settings.analytics.remoteValuesUrl.empty())
        remote = std::make_unique<analytics::HttpsRemoteValues>(
            settings.analytics.remoteValuesUrl, settings.analytics.remoteValuesTimeoutSeconds,
            std::vector<std::string>{settings.backend.apiKey, settings.backend.credentialSecret});
    else
        remote = std::make_unique<analytics::FileRemoteValues>(
            dataFile(settings.analytics.remoteValuesFile, "remote-values.json", "remote values"));
    Services::install(std::make_shared<analytics::FileAnalytics>(
        dataFile(settings.analytics.eventsFile, "analytics.jsonl", "analytics events"), std::move(remote)));
    Services::install(std::make_shared<haptics::ControllerHaptics>());

    // The console's overlay is for testers: development builds with a screen only.
    if (engine.config().developmentBuild && engine.module<engine::RenderModule>())
        Services::addFrameService(std::make_shared<console::ConsoleOverlay>());

    // Added after the installs, so that the module's first callback already finds the services in
    // their slots.
    engine.addModule(std::make_unique<SdkModule>());
}

void InitServices() {
    // With no running engine nothing is registered, loaded or installed; the error line is the
    // only effect.
    if (auto* engine = engine::Engine::current()) InitServices(*engine);
    else engine::Log::Error("SDK services: no engine is running to join");
}

}  // namespace sdk
