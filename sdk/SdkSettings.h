#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/ads/AdSettings.h"

namespace sdk {

// Where analytics writes its events and reads its remote values: file names inside the data
// folder, or the HTTPS address the remote values are fetched from instead of the file.
struct AnalyticsSettings {
    std::string eventsFile = "analytics.jsonl";
    std::string remoteValuesFile = "remote-values.json";
    std::string remoteValuesUrl;
    // How long a fetch from that address may take before the values stay unready.
    double remoteValuesTimeoutSeconds = 15;
};

// The settings of the stand-in services: the ad unit ids, game id and network labels the game
// sends with its requests and events, and how the house ads behave. They are read from
// "sdk-settings.json" in the data folder, then from command-line overrides "path=value"
// (for example "ads.primary.rewarded.fill=false"); anything missing keeps its default, and
// anything of the wrong kind is reported and keeps its default too.
struct SdkSettings {
    static constexpr const char* kFileName = "sdk-settings.json";

    ads::PrimaryAdSettings primary;
    ads::SecondaryAdSettings secondary;
    AnalyticsSettings analytics;

    static SdkSettings load(const std::filesystem::path& dataFolder, const std::vector<std::string>& overrides = {});
    // The same from a JSON text (the file's content); errors go to the log.
    static SdkSettings parse(std::string_view json, const std::vector<std::string>& overrides = {},
                             std::string_view origin = "settings");
};

}  // namespace sdk
