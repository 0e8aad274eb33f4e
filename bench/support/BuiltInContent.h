#pragma once
// The engine settings of a benchmark over the built-in content (the targets that define
// IVORAK_GENERATED_DIR and IVORAK_CONTENT_SOURCE_DIR).
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace bench {

// Headless, on a manual clock, without a log file, over the built-in content.
inline engine::EngineConfig builtInContentConfig(const std::string& name) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    config.manualClock = true;
    config.audioDevice = false;
    config.logToFile = false;
    config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-bench-" + name);
    config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
    config.streamingAssetsDir = std::string(IVORAK_GENERATED_DIR) + "/StreamingAssets";
    return config;
}

}  // namespace bench
