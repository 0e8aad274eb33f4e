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

// The hosted game backend and its backup bucket. The real values are given per build through
// the settings file or "--sdk backend.apiKey=..."; these placeholders have the right form and
// point at a reserved domain that never resolves.
struct BackendSettings {
    std::string apiKey = "a0b1c2d3e4f5";                          // 12 letters and digits
    std::string credentialSecret = "0123456789abcdefghijklmnopqrstuv";  // 32 letters and digits
    std::string serviceDomain = "backend.invalid";
    std::string bucketUrl = "https://bucket.invalid";               // no "/" at the end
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
    BackendSettings backend;

    static SdkSettings load(const std::filesystem::path& dataFolder, const std::vector<std::string>& overrides = {});
    // The same from a JSON text (the file's content); errors go to the log.
    static SdkSettings parse(std::string_view json, const std::vector<std::string>& overrides = {},
                             std::string_view origin = "settings");
};

}  // namespace sdk
