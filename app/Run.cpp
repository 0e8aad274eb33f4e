#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Run.h"

#include "app/ChartInfo.h"
#include "app/CommandLine.h"
#include "app/KeyFingers.h"
#include "app/PlayThrough.h"
#include "app/Script.h"
#include "app/ScriptRun.h"
#include "app/SongRun.h"
#include "app/WeekRun.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "sdk/SdkServices.h"

namespace app {

int runGame(const std::vector<std::string>& args) {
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

    // Seeded before anything draws; the seed is told so that the run can be repeated.
    const uint64_t seed = options.seed ? *options.seed : engine::Random::freshSeed();
    engine::Random::seed(seed);
    const std::string seedLine = "Random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
                                 " repeats this run)";

    engine::EngineConfig config;
    config.headless = options.headless;
    if (!options.dataDir.empty()) config.dataDir = options.dataDir;
    else if (const char* env = std::getenv("IVORAK_DATA_DIR"); env && *env) config.dataDir = env;
    config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
    config.streamingAssetsDir = std::string(IVORAK_GENERATED_DIR) + "/StreamingAssets";
#ifndef NDEBUG
    config.developmentBuild = true;
#endif
    if (!options.chartInfo.empty()) return app::printChartInfo(config, options.chartInfo, options.difficulty, stdout);
    if (!options.playThrough.empty()) {
        std::fprintf(stdout, "%s\n", seedLine.c_str());
        return app::playThrough(config, options.playThrough, options.difficulty, stdout);
    }

    // A script is read whole before the run, so a mistake anywhere in it costs no play.
    std::optional<app::Script> script;
    if (!options.script.empty()) {
        auto parsed = app::readScript(options.script);
        if (!parsed.script) {
            std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
            return 2;
        }
        script = std::move(parsed.script);
    }

    // Only the game itself makes sound; the tools above run silent.
    config.audioDevice = !options.headless;
    // A song played headless to its result runs on the frame clock, as fast as it can.
    const bool songToResult =
        (!options.song.empty() || options.week) && options.headless && options.frames < 0 && !script;
    if (songToResult || (script && options.headless)) config.manualClock = true;

    engine::Engine engine(config);
    engine::Log::Info(seedLine);

    // Headless runs draw nothing unless a screenshot is wanted; then they draw offscreen
    // exactly what the window would show.
    engine::RenderOptions display;
    const bool screenshots = !options.screenshot.empty() || (script && script->takesScreenshots());
    display.backend = !options.headless ? engine::RenderBackendKind::Window
                      : screenshots     ? engine::RenderBackendKind::Offscreen
                                        : engine::RenderBackendKind::Null;
    std::string error;
    if (!engine::installDisplay(engine, display, error)) {
        std::fprintf(stderr, "game: %s.\nRun with --headless to play without a window (add --screenshot FILE to see a frame).\n",
                     error.c_str());
        return 1;
    }
    // After the display, which starts the input afresh.
    app::installKeyFingers();
    auto* render = engine.module<engine::RenderModule>();
    if (!options.screenshot.empty()) render->captureScreenshot(options.screenshot, options.frames);

    sdk::InitServices(engine, options.sdkSettings);
    game::RegisterGameComponents();
    // Before any scene loads: the tiles read it from their first frame.
    if (options.autoplay) game::GameConstants::IsTestMode = true;
    if (!options.song.empty() || options.week) {
        if (options.week ? !app::startWeek(*options.week, options.difficulty)
                         : !app::startSong(options.song, options.difficulty))
            return 2;
        if (songToResult) {
            // Only the results go to the output; warnings and errors still reach stderr.
            engine::Log::SetEcho(false);
            engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
                if (level != engine::LogLevel::Info)
                    std::fprintf(stderr, "%s: %.*s\n", engine::toString(level), int(text.size()), text.data());
            });
            return options.week ? app::playWeekToEnd(engine, *options.week, stdout) : app::playSongToResult(engine, stdout);
        }
    } else {
        std::string scene = options.scene;
        if (scene.empty()) scene = engine::Resources::exists("scenes/Boot", {"scene"}) ? "Boot" : "Sample";
        engine::SceneManager::LoadScene(scene);
    }
    if (script) {
        if (int code = app::runScript(engine, *script, options.script, stdout, stderr); code != 0) return code;
    } else {
        engine.run(options.frames);
    }
    if (!options.screenshot.empty() && !render->screenshotSaved()) {
        std::fprintf(stderr, "game: the screenshot '%s' was not saved\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
