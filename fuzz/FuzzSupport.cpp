#include "FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"

namespace fuzz {
namespace {

std::filesystem::path makeDataDir() {
    // The run's own temporary folder when it names one (a finding ends the process before any
    // clean-up), else tmpfs: the file targets write every input.
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path base = tmp && *tmp                          ? std::filesystem::path(tmp)
                                 : std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                       : std::filesystem::temp_directory_path();
    std::string pattern = (base / "ivorak-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The engine is never destroyed: libFuzzer ends the process with exit(), after which the
// engine's own statics may already be gone. Only the folders are removed then.
struct State {
    std::filesystem::path root = makeDataDir();
    engine::Engine* engine = nullptr;

    State() {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(state().root, ignored);
        });
    }
    static State& state() {
        static State* s = new State;
        return *s;
    }
};

State& state() { return State::state(); }

}  // namespace

engine::Engine& headlessEngine() {
    State& s = state();
    if (!s.engine) {
        engine::Log::SetEcho(false);
        engine::EngineConfig config;
        config.headless = true;
        config.manualClock = true;
        config.dataDir = s.root / "data";
        // The hand-written scenes and prefabs, which documents may name.
        config.contentRoots = {s.root / "content", IVORAK_CONTENT_SOURCE_DIR};
        config.streamingAssetsDir = s.root / "content" / "StreamingAssets";
        config.logToFile = false;
        s.engine = new engine::Engine(config);
        game::RegisterGameComponents();
    }
    return *s.engine;
}

std::filesystem::path dataDir() { return state().root / "data"; }
std::filesystem::path contentDir() { return state().root / "content"; }

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

}  // namespace fuzz
