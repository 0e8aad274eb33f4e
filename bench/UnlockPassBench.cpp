// What the hub's one-time song unlock pass costs over a long song list (100,000 songs in weeks
// of four, none played yet): the pass looks up the song before each song, and with a lookup
// that walks the list a list this long never finished.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/play/LevelController.h"

using namespace engine;

namespace {

void BM_UnlockPass(benchmark::State& state) {
    const int songs = int(state.range(0));
    Log::SetEcho(false);
    EngineConfig config;
    config.headless = true;
    config.manualClock = true;
    config.audioDevice = false;
    config.logToFile = false;
    config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-bench-unlock-" + std::to_string(::getpid()));
    auto engine = std::make_unique<Engine>(config);
    registerEngineComponents();
    game::RegisterGameComponents();

    auto data = std::make_shared<game::SongData>();
    data->AddSong("tutorial", "", "tutorial", "tutorial");
    for (int i = 1; i < songs; ++i) {
        std::string id = "song-" + std::to_string(i);
        data->AddSong(id, "", id, id);
        data->listSong.back()->week = 1 + i / 4;
    }
    auto* levelObject = GameObject::Create("LevelController");
    levelObject->SetActive(false);
    levelObject->AddComponent<game::LevelController>()->songData = data;
    levelObject->SetActive(true);
    game::LevelController::Instance->listLevel = data->listSong;

    auto* hubObject = GameObject::Create("GameStatic");
    hubObject->SetActive(false);
    auto* hub = hubObject->AddComponent<game::GameStatic>();
    hub->songData = data;
    for (auto _ : state) {
        state.PauseTiming();
        StoredSettings::DeleteAll();
        state.ResumeTiming();
        hub->SetupSongUnlockStatus();
    }
    if (!hub->isSongUnlock("tutorial") || hub->isSongUnlock("song-1")) state.SkipWithError("the pass unlocked the wrong songs");
    state.counters["songs"] = songs;
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(config.dataDir, ec);
}
BENCHMARK(BM_UnlockPass)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
