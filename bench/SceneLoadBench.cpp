// The menu screens as the game opens them: each loaded at once and its first frame drawn
// offscreen, from files not yet read, as when the player first reaches it (the first run; later
// runs find what outlives a scene, the sound manager and the overlay, already made).
//
// A large scene loading: the engine sample scaled up to a few thousand objects, its singers and
// stage drawn from several large pictures. In the background the frames go on at 60 a second
// while the loading thread reads, parses and decodes; the longest of those frames is what a
// player would feel. The activation frame, where the objects and textures are made, is given
// apart, and against both stands the same load done at once, in one frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchDisplay.h"
#include "BuiltInContent.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/BackgroundWorker.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "sdk/SdkServices.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCopies = 70;     // of the sample's 48 objects: 3,360 objects
constexpr int kPictures = 6;    // large pictures the copies share
constexpr int kPictureSide = 2048;

int g_objects = 0;  // in the big scene, children included

int countObjects(const nlohmann::json& object) {
    int n = 1;
    if (object.contains("children"))
        for (const auto& child : object["children"]) n += countObjects(child);
    return n;
}

fs::path benchContent() { return fs::temp_directory_path() / "ivorak-bench-sceneload"; }

// Soft shapes with a little grain: about as hard to decode as painted stage art.
void writePicture(const fs::path& file, int seed) {
    std::vector<uint8_t> rgba(size_t(kPictureSide) * kPictureSide * 4);
    uint32_t noise = 2463534242u + uint32_t(seed);
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            uint8_t* p = rgba.data() + (size_t(y) * kPictureSide + size_t(x)) * 4;
            p[0] = uint8_t((x * (seed + 1)) / 9 + (noise & 7));
            p[1] = uint8_t((y * (seed + 2)) / 11 + ((noise >> 3) & 7));
            p[2] = uint8_t(((x ^ y) >> 3) + ((noise >> 6) & 7));
            p[3] = uint8_t(255 - ((noise >> 9) & 15));
        }
    engine::Texture(kPictureSide, kPictureSide, std::move(rgba)).SavePng(file);
}

// Every text that names a top object of the sample ("Canvas/Panel/Easy") names that object of
// the same copy; singers and the stage take the large pictures in turn.
void rewrite(nlohmann::json& j, const std::vector<std::string>& tops, const std::string& suffix, int& picture) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "sprite" && it->is_string() &&
                (*it == "samples/stage" || *it == "samples/singer")) {
                *it = "big/art-" + std::to_string(picture++ % kPictures);
                continue;
            }
            rewrite(*it, tops, suffix, picture);
        }
    } else if (j.is_array()) {
        for (auto& item : j) rewrite(item, tops, suffix, picture);
    } else if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (const auto& top : tops)
            if (text.rfind(top + "/", 0) == 0) {
                j = top + suffix + text.substr(top.size());
                break;
            }
    }
}

void writeContent() {
    fs::path root = benchContent();
    fs::create_directories(root / "big");
    fs::create_directories(root / "scenes");
    for (int i = 0; i < kPictures; ++i) {
        fs::path file = root / "big" / ("art-" + std::to_string(i) + ".png");
        if (!fs::exists(file)) writePicture(file, i);
    }
    std::ifstream in(fs::path(IVORAK_CONTENT_SOURCE_DIR) / "scenes" / "Sample.scene");
    nlohmann::json sample = nlohmann::json::parse(in);
    std::vector<std::string> tops;
    for (const auto& object : sample["objects"]) tops.push_back(object["name"].get<std::string>());
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    int picture = 0;
    for (int copy = 0; copy < kCopies; ++copy) {
        std::string suffix = copy == 0 ? "" : " " + std::to_string(copy);
        for (nlohmann::json object : sample["objects"]) {
            if (copy > 0 && object["name"] == "Main Camera") continue;  // one camera is enough
            object["name"] = object["name"].get<std::string>() + suffix;
            rewrite(object, tops, suffix, picture);
            g_objects += countObjects(object);
            scene["objects"].push_back(std::move(object));
        }
    }
    std::ofstream(root / "scenes" / "Big.scene") << scene.dump(1);
}

struct Rig {
    Rig() {
        engine::Log::SetEcho(false);
        writeContent();
        engine::EngineConfig config;
        config.manualClock = true;
        config.dataDir = fs::temp_directory_path() / "ivorak-bench-sceneload-data";
        config.logToFile = false;
        config.contentRoots = {benchContent(), IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
        engine = std::make_unique<engine::Engine>(config);
        std::string error;
        engine::installDisplay(*engine, engine::RenderOptions{}, error);
        // Frames follow the wall clock here, as in the game: nothing waits for the loading thread.
        engine::BackgroundWorker::SetWaitForCompletion(false);
    }
    // Back to an empty scene with nothing cached, so every load reads and decodes afresh.
    void reset() {
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Empty");
        engine->step(1.0 / 60);
        engine::Resources::UnloadAll();
        engine->step(1.0 / 60);
    }
    double timedStep() {
        auto start = Clock::now();
        engine->step(1.0 / 60);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::unique_ptr<engine::Engine> engine;
};

// Before the big scene's rig exists: the menu runs have an engine of their own, gone at the
// end of each run, since one engine at a time is the current one.
const char* const kMenuScenes[] = {"Boot", "Home", "ModeSelect", "LevelSelect"};

void BM_MenuSceneFirstFrame(benchmark::State& state) {
    const std::string scene = kMenuScenes[state.range(0)];
    state.SetLabel(scene);
    engine::EngineConfig config = bench::builtInContentConfig("menus");
    engine::Engine engine(config);
    if (!bench::installDisplayOrSkip(state, engine, engine::RenderBackendKind::Offscreen)) return;
    game::RegisterGameComponents();
    sdk::RegisterSdkTypes();
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    // The machine may be shared: the main thread's own CPU time says what the load costs.
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double first = 0, worst = 0, firstCpu = 0, worstCpu = 0;
    bool cold = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("Empty");
        engine.step(1.0 / 60);
        engine::Resources::UnloadAll();
        engine.step(1.0 / 60);
        state.ResumeTiming();
        // The scene is made at the end of the frame that asks for it; the next one starts it and
        // draws it.
        auto start = Clock::now();
        const double startCpu = cpuMs();
        engine::SceneManager::LoadScene(scene);
        engine.step(1.0 / 60);
        engine.step(1.0 / 60);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double cpu = cpuMs() - startCpu;
        if (cold) {
            first = ms;
            firstCpu = cpu;
        }
        cold = false;
        worst = std::max(worst, ms);
        worstCpu = std::max(worstCpu, cpu);
    }
    engine::SceneManager::UnregisterScene("Empty");
    state.counters["first_run_ms"] = first;
    state.counters["worst_ms"] = worst;
    state.counters["first_run_cpu_ms"] = firstCpu;
    state.counters["worst_cpu_ms"] = worstCpu;
}

Rig& rig() {
    static Rig r;
    return r;
}

void BM_SceneLoadInTheBackground(benchmark::State& state) {
    Rig& r = rig();
    double longest = 0, activation = 0, reading = 0, frames = 0, objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
        auto begun = Clock::now();
        auto op = engine::SceneManager::LoadSceneAsync("Big");
        auto next = Clock::now();
        int count = 0;
        double worst = 0, last = 0;
        // The frame in which the load is done is the activation frame; every one before it
        // ran while the loading thread read.
        for (;;) {
            last = r.timedStep();
            if (op->isDone()) break;
            worst = std::max(worst, last);
            ++count;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        reading = std::chrono::duration<double, std::milli>(Clock::now() - begun).count() - last;
        activation = std::max(activation, last);
        longest = std::max(longest, worst);
        frames = count;
        objects = g_objects;
        if (!op->succeeded()) {
            state.SkipWithError("the scene did not load");
            break;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_while_loading"] = frames;
    state.counters["reading_ms"] = reading;
    state.counters["activation_frame_ms"] = activation;
    state.counters["objects"] = objects;
}

void BM_SceneLoadAtOnce(benchmark::State& state) {
    Rig& r = rig();
    double frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
        engine::SceneManager::LoadScene("Big");
        frame = std::max(frame, r.timedStep());
    }
    state.counters["load_frame_ms"] = frame;
}

// What the activation frame costs at least: the objects and components alone, every file
// already loaded.
void BM_SceneBuildWithFilesLoaded(benchmark::State& state) {
    Rig& r = rig();
    r.reset();
    engine::SceneManager::LoadScene("Big");
    r.engine->step(1.0 / 60);
    double frame = 0;
    for (auto _ : state) {
        engine::SceneManager::LoadScene("Big");
        frame = std::max(frame, r.timedStep());
    }
    state.counters["load_frame_ms"] = frame;
}

}  // namespace

BENCHMARK(BM_MenuSceneFirstFrame)->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadInTheBackground)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadAtOnce)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBuildWithFilesLoaded)->Iterations(3)->Unit(benchmark::kMillisecond);
