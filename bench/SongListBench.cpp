// What the free-play song list costs over 10,000 songs with accented names and singers: a
// keystroke in the search field (the field's change, the search, the list's reload), for each
// letter of a query, a backspace and a query that matches nothing; and a frame of the list
// scrolling at a steady speed, with the allocations such a frame makes once its rows exist.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "BuiltInContent.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/menus/ListSongController.h"
#include "game/play/LevelController.h"

using namespace engine;

namespace {

constexpr int kSongs = 10000;

// Seeded words with Vietnamese letters, so the accent-free copies have work to do.
std::string word() {
    static const char* syllables[] = {"Đêm", "trăng", "sông", "Hà", "Nội", "mưa", "nguyễn", "phố", "cũ", "em",
                                      "hồng", "xanh", "Bé", "Mây", "lướt", "gió", "đường", "xa", "tình", "ca"};
    return syllables[Random::Range(0, 20)];
}

struct ListScene {
    ListScene() {
        EngineConfig config = bench::builtInContentConfig("songlist-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();
        RenderOptions options;
        options.backend = RenderBackendKind::Null;
        std::string error;
        installDisplay(*engine, options, error);

        Random::seed(20261230);
        auto data = std::make_shared<game::SongData>();
        for (int i = 0; i < kSongs; ++i) {
            auto song = std::make_shared<game::Song>("song-" + std::to_string(i), "", word() + " " + word() + " " + word(),
                                                     word() + " " + word(), true, false, true, true);
            song->week = i / 4;
            data->listSong.push_back(song);
        }
        auto* levelObject = GameObject::Create("LevelController");
        levelObject->SetActive(false);
        levelObject->AddComponent<game::LevelController>()->songData = data;
        levelObject->SetActive(true);
        // Every song of the list as it was delivered, in that order.
        game::LevelController::Instance->listLevel = data->listSong;

        std::ifstream in(std::string(IVORAK_TEST_SOURCE_DIR) + "/game/menus/fixtures/SongListScreen.scene");
        std::ostringstream text;
        text << in.rdbuf();
        Scene* scene = World::current()->activeScene();
        for (auto& object : ObjectDocument::read(text.str(), "SongListScreen.scene")) scene->adopt(std::move(object));
        for (int i = 0; i < 3; ++i) engine->step(1.0 / 60);
        list = GameObject::FindByPath("SongList")->GetComponent<game::ListSongController>();
        field = list->searchInput.get();
        list->loadListSong(game::ListSongController::LIST_ALL, false);
        engine->step(1.0 / 60);
    }
    ~ListScene() {
        std::filesystem::path dir = engine->config().dataDir;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::unique_ptr<Engine> engine;
    game::ListSongController* list = nullptr;
    InputField* field = nullptr;
};

// Each step is the field's text after one keystroke, from the text before it.
const std::vector<std::pair<std::string, std::string>>& keystrokes() {
    static const std::vector<std::pair<std::string, std::string>> steps = {
        {"", "n"}, {"n", "ng"}, {"ng", "ngu"}, {"ngu", "nguy"}, {"nguy", "nguye"}, {"nguye", "nguyen"},
        {"nguyen", "nguye"},  // backspace: the whole list again
        {"", "qqqz"},          // nothing matches
    };
    return steps;
}

void BM_SearchKeystroke(benchmark::State& state) {
    ListScene scene;
    const auto& [before, after] = keystrokes()[size_t(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        scene.field->SetTextWithoutNotify(before);
        scene.list->lastSearchQuery.clear();
        if (!before.empty()) scene.list->SearchSongs(before);
        state.ResumeTiming();
        scene.field->setText(after);
    }
    state.SetLabel("\"" + before + "\" -> \"" + after + "\"");
    state.counters["rows"] = double(scene.list->shownSongs.size());
    state.counters["compared"] = double(scene.list->lastSearchComparisons());
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_ScrollFrame(benchmark::State& state) {
    ListScene scene;
    auto* scroller = scene.list->scroller.get();
    // Warm up: every row kind made, every label's text drawn once at this speed.
    float position = 0;
    const float perFrame = 1200.0f / 60.0f;  // 1,200 list units a second, three rows
    for (int i = 0; i < 600; ++i) {
        position += perFrame;
        scroller->setScrollPosition(position);
        scene.engine->step(1.0 / 60);
    }
    const long allocationsBefore = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        position += perFrame;
        if (position > scroller->scrollSize()) position = 0;
        scroller->setScrollPosition(position);
        scene.engine->step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - allocationsBefore) / double(frames);
    state.counters["rows/frame"] = perFrame / 410.0;
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// The list moving a few units to and fro, so no row comes into view: what a frame costs when
// it binds no row, beside the frames above that bind one (neither allocates).
void BM_ScrollFrameWithinRows(benchmark::State& state) {
    ListScene scene;
    auto* scroller = scene.list->scroller.get();
    const float base = 410.0f * 100 + 150.0f;  // the middle of a row, away from the view's edges
    for (int i = 0; i < 120; ++i) {
        scroller->setScrollPosition(base + float(i % 2) * 4.0f);
        scene.engine->step(1.0 / 60);
    }
    const long allocationsBefore = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scroller->setScrollPosition(base + float(frames % 2) * 4.0f);
        scene.engine->step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - allocationsBefore) / double(frames);
}
BENCHMARK(BM_ScrollFrameWithinRows)->Unit(benchmark::kMicrosecond);

}  // namespace
