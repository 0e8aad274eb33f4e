/*
 * Builds the engine from the test's options and its two temporary folders, which outlive each
 * engine so that restart() finds them unchanged.
 */
#include "TestEngine.h"

#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"

namespace testing_support {

TestEngine::TestEngine() : TestEngine(Options{}) {}

TestEngine::TestEngine(Options options) : options_(options) { start(); }

bool TestEngine::installNullDisplay(std::string& error) {
    engine::RenderOptions display;
    display.backend = engine::RenderBackendKind::Null;
    display.width = 540;
    display.height = 960;
    if (!engine::installDisplay(*engine_, display, error)) return false;
    engine::Screen::setSize(540, 960);
    return true;
}

TestEngine::~TestEngine() {
    // The engine goes first, so its shutdown lines still follow the quiet option before echo, a
    // process-wide setting, comes back on.
    engine_.reset();
    engine::Log::SetEcho(true);
}

void TestEngine::start() {
    engine::Log::SetEcho(!options_.quiet);
    engine::EngineConfig config;
    config.headless = true;
    config.manualClock = true;
    config.audioDevice = options_.audioDevice;
    config.developmentBuild = options_.developmentBuild;
    config.dataDir = data_.path();
    // The test's own folder is listed ahead of the game's content.
    config.contentRoots = {content_.path()};
    if (options_.gameContent) {
        config.contentRoots.push_back(IVORAK_GENERATED_DIR);
        config.contentRoots.push_back(IVORAK_CONTENT_SOURCE_DIR);
    }
    config.streamingAssetsDir = content_.path() / "StreamingAssets";
    config.logToFile = false;
    engine_ = std::make_unique<engine::Engine>(config);
}

void TestEngine::restart() {
    // The old engine must be gone before the new one is built. A display installed on it is not
    // installed again here.
    engine_.reset();
    start();
}

}  // namespace testing_support
