#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/ModuleHost.h"
#include "engine/time/Clock.h"

namespace engine {

class SceneManager;
class World;

struct EngineConfig {
    bool headless = true;
    // Sound on the machine's device; otherwise the null device keeps song time in step with
    // frame time. Headless runs normally use the null device.
    bool audioDevice = false;
    // Tests step frames with chosen durations; the game follows the real clock. On the manual
    // clock, and headless, a background load waits for its reading in the frame it is first
    // looked at, so it takes the same frames every run (BackgroundWorker::SetWaitForCompletion).
    bool manualClock = false;
    std::filesystem::path dataDir;                     // empty: Application::defaultDataPath()
    std::vector<std::filesystem::path> contentRoots;  // searched in order by Resources
    std::filesystem::path streamingAssetsDir;
    bool developmentBuild = false;
    bool logToFile = true;  // "<data>/game.log"
};

// Owns the frame loop and everything that lives: the world of scenes, the scene manager,
// stored settings, resources and the per-frame services. One frame runs, in order:
// clocks, modules' frame begin, platform events, main-thread queue, background resource
// requests, fixed steps, Start, Update, routines, LateUpdate, drawing, end-of-frame routines,
// destruction, scene changes.
class Engine : public ModuleHost {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current() { return current_; }

    // One frame lasting dt seconds (the manual clock advances by dt; with the real clock dt is
    // ignored and the elapsed time is used).
    void step(double dt);
    // Frames until quit is asked for or maxFrames have run (negative: no limit). With the real
    // clock and no vsync the loop sleeps to the target frame rate.
    void run(int64_t maxFrames = -1, double manualFrameSeconds = 1.0 / 60.0);
    // One frame of run(), paced the same way: for drivers that look at the game between frames.
    void runFrame(double manualFrameSeconds = 1.0 / 60.0);
    void quit();
    bool quitting() const;

    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }

private:
    void frame(double realDelta);
    void runFixedSteps();

    EngineConfig config_;
    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0;
    std::chrono::steady_clock::time_point nextFrameAt_ = std::chrono::steady_clock::now();
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    bool shutDown_ = false;
    static inline Engine* current_ = nullptr;
};

}  // namespace engine
