#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ChartInfo.h"
#include "app/CommandLine.h"
#include "app/PlayThrough.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "sdk/SdkServices.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "game: %s\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }

    engine::EngineConfig config;
    config.headless = options.headless;
    config.audioDevice = !options.headless;
    if (!options.dataDir.empty()) config.dataDir = options.dataDir;
    else if (const char* env = std::getenv("IVORAK_DATA_DIR"); env && *env) config.dataDir = env;
    config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
    config.streamingAssetsDir = std::string(IVORAK_GENERATED_DIR) + "/StreamingAssets";
#ifndef NDEBUG
    config.developmentBuild = true;
#endif
    if (!options.chartInfo.empty()) return app::printChartInfo(config, options.chartInfo, options.difficulty, stdout);
    if (!options.playThrough.empty()) return app::playThrough(config, options.playThrough, options.difficulty, stdout);

    engine::Engine engine(config);
    sdk::InitServices();
    game::RegisterGameComponents();
    engine::SceneManager::LoadScene(options.scene);
    engine.run(options.frames);
    return 0;
}
