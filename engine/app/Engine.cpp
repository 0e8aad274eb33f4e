#include "engine/app/Engine.h"

#include <thread>

#include "engine/anim/AnimComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/AudioModule.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PreparedFiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/BackgroundWorker.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SafePath.h"
#include "engine/net/NetModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenModule.h"

namespace engine {
namespace {

// A scene from content, "scenes/<name>.scene", read ahead with the sprites, clips and prefabs
// it names (on the loading thread for a background load; side by side on this one for a load
// at once, as a prefab's load does), its objects made when the load activates.
class ContentScene final : public SceneData {
public:
    explicit ContentScene(std::filesystem::path file)
        : file_(std::move(file)), files_(Resources::planFiles(file_, true)) {}

    void prepare() override { files_->prepare(); }
    float progress() const override { return files_->progress(); }
    void build(Scene& scene) override {
        PreparedFiles::Use use(files_.get());
        auto parsed = Resources::Decode<ObjectDocument::Parsed>(file_);
        if (!parsed) parsed = ObjectDocument::parseFile(file_);
        for (auto& object : ObjectDocument::read(*parsed, file_.string())) scene.adopt(std::move(object));
    }

private:
    std::filesystem::path file_;
    std::shared_ptr<PreparedFiles> files_;
};

std::shared_ptr<SceneData> sceneFromContent(const std::string& name, bool /*background*/) {
    if (!safepath::isSafeId(name)) {
        Log::Error("Scene name '" + name + "' is not a valid name");
        return nullptr;
    }
    auto file = Resources::locate("scenes/" + name, {"scene"});
    if (!file) return nullptr;
    return std::make_shared<ContentScene>(*file);
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    current_ = this;
    setRunning(this);
    Time::reset();
    MainThread::markCurrentThreadAsMain();
    // Without a window, or on the manual clock, a background load finishes in the frame it
    // would first be looked at, so tests and headless runs take the same frames every time.
    BackgroundWorker::SetWaitForCompletion(config_.manualClock || config_.headless);
    if (config_.dataDir.empty()) {
        config_.dataDir = Application::defaultDataPath();
    }
    std::error_code ec;
    std::filesystem::create_directories(config_.dataDir, ec);
    if (ec) Log::Error("Cannot create the data folder '" + config_.dataDir.string() + "': " + ec.message());
    Application::configure(config_.dataDir, config_.streamingAssetsDir, config_.developmentBuild);
    if (config_.logToFile) Log::SetFile(config_.dataDir / "game.log");

    StoredSettings::Open(config_.dataDir / "settings.db");
    Resources::SetRoots(config_.contentRoots);
    registerTextAssetLoader();
    registerPrefabLoader();
    registerAudioLoaders();
    registerEngineComponents();
    registerAnimComponents();  // after the sprite loaders: particles name their sprite by path

    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>(*world_);
    scenes_->setDataSource(sceneFromContent);

    addModule(createNetModule());
    addModule(createAudioModule(config_.audioDevice));
    addModule(std::make_unique<TweenModule>());

    if (config_.manualClock) clock_ = std::make_unique<ManualClock>();
    else clock_ = std::make_unique<RealClock>();
    lastClock_ = clock_->now();
}

Engine::~Engine() {
    Application::setQuitting(true);
    world_->broadcast([](Component& c) { c.OnApplicationQuit(); });
    scenes_.reset();
    world_.reset();  // every object is destroyed with its hooks while the services still run
    for (auto& m : modules_) m->onShutdown();
    modules_.clear();
    StoredSettings::Close();
    Resources::UnloadAll();
    MainThread::runPending();  // nothing posted late may run against a later engine
    Log::SetFile({});
    if (current_ == this) current_ = nullptr;
    if (running() == this) setRunning(nullptr);
}

void Engine::quit() { Application::Quit(); }

bool Engine::quitting() const { return Application::quitRequested(); }

void Engine::step(double dt) {
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) {
        manual->advance(dt);
        lastClock_ = manual->now();
        frame(dt);
        return;
    }
    double now = clock_->now();
    double elapsed = now - lastClock_;
    lastClock_ = now;
    frame(elapsed);
}

void Engine::run(int64_t maxFrames, double manualFrameSeconds) {
    nextFrameAt_ = std::chrono::steady_clock::now();
    for (int64_t n = 0; maxFrames < 0 || n < maxFrames; ++n) {
        if (quitting()) break;
        runFrame(manualFrameSeconds);
    }
}

void Engine::runFrame(double manualFrameSeconds) {
    using namespace std::chrono;
    step(manualFrameSeconds);
    if (!config_.manualClock && !pacedByModule() && Time::targetFrameRate() > 0) {
        nextFrameAt_ += duration_cast<steady_clock::duration>(duration<double>(1.0 / Time::targetFrameRate()));
        auto now = steady_clock::now();
        if (nextFrameAt_ > now) std::this_thread::sleep_until(nextFrameAt_);
        else nextFrameAt_ = now;  // running late: don't try to catch up with a burst of frames
    }
}

void Engine::runFixedSteps() {
    auto& t = Time::state();
    t.phase = FramePhase::Fixed;
    while (t.fixedTime + t.fixedDeltaTime <= t.time) {
        t.fixedTime += t.fixedDeltaTime;
        ++t.fixedStepCount;
        world_->runFixedUpdates();
        world_->routines().run(FramePhase::Fixed);
    }
}

void Engine::frame(double realDelta) {
    auto& t = Time::state();
    Time::beginFrame(realDelta);
    t.phase = FramePhase::Input;
    for (auto& m : modules_) m->onFrameBegin();
    for (auto& m : modules_)
        if (!m->onPollEvents()) Application::Quit();
    MainThread::runPending();
    Resources::processAsync();
    runFixedSteps();

    t.phase = FramePhase::Start;
    world_->runStarts();
    t.phase = FramePhase::Update;
    world_->runUpdates();
    t.phase = FramePhase::Routines;
    world_->routines().run(FramePhase::Routines);
    for (auto& m : modules_) m->onAfterUpdate();
    t.phase = FramePhase::LateUpdate;
    world_->runLateUpdates();
    t.phase = FramePhase::Render;
    for (auto& m : modules_) m->onRender();

    t.phase = FramePhase::EndOfFrame;
    world_->routines().run(FramePhase::EndOfFrame);
    world_->flushDestroyed();
    scenes_->processPending();
    for (auto& m : modules_) m->onFrameEnd();
    // Whatever the frame wrote is in the file before the next one starts, explicit save or not:
    // a kill loses at most the frame it lands in.
    StoredSettings::Save();
    t.phase = FramePhase::Idle;
}

}  // namespace engine
