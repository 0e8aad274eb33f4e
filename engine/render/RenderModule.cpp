/*
 * Runs the frame's input and drawing over one back end. Each frame onPollEvents() gathers
 * platform, simulated and scripted input and tells the world's components about focus and pause
 * changes; onRender() then lets the sources prepare, fills the shared draw list from them in
 * order, and hands it to the back end. The world's sprites are themselves such a source, owned by
 * the module. Screen follows the back end's size, and onShutdown() ends the module's use, since it
 * releases the back end the other methods rely on.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ModuleHost.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/render/offscreen/OffscreenRenderBackend.h"
#include "engine/render/sdl/SdlWindowBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The world's sprites and other world drawings as the main camera sees them, in one order.
class WorldSprites final : public DrawSource {
public:
    int drawOrder() const override { return 0; }
    void collect(DrawList& list) override {
        Camera2D* camera = Camera2D::main();
        if (!camera) return;
        // The vector is a member, so clearing it keeps its capacity for the next frame.
        sorted_.clear();
        for (const SpriteRenderer* s : SpriteRenderer::all())
            sorted_.push_back({s->sortingLayer, s->sortingOrder, s->gameObject()->transform().position().z, s->enableSequence(), s, nullptr});
        for (const WorldDrawable* d : WorldDrawable::all())
            sorted_.push_back({d->worldSortingLayer(), d->worldSortingOrder(), d->worldDepth(), d->enableSequence(), nullptr, d});
        // std::sort may reorder equal entries, so the enable sequence settles the last tie and
        // keeps overlapping sprites from swapping between frames. Layer outranks order and order
        // outranks depth: layer 0 with order 9 still draws before layer 1 with order 0.
        std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;  // farther first
            return a.sequence < b.sequence;
        });
        for (const Entry& e : sorted_) {
            if (e.renderer) e.renderer->draw(list, *camera);
            else e.drawable->drawInWorld(list, *camera);
        }
    }

private:
    // Exactly one of the two pointers is set, and collect() uses that to choose the call.
    struct Entry {
        int layer, order;
        float z;
        uint64_t sequence;
        const SpriteRenderer* renderer;
        const WorldDrawable* drawable;
    };
    std::vector<Entry> sorted_;
};

}  // namespace

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), sprites_(std::make_unique<WorldSprites>()) {
    current_ = this;
    Screen::reset();
    syncScreen();
    addDrawSource(sprites_.get());
    auto& input = InputState::get();
    input.reset();
    // Captures nothing and looks up the main camera on each call, so it follows camera changes;
    // with no camera there is no point to give.
    input.script().setWorldToScreen([](Vector3 world) -> std::optional<Vector2> {
        if (Camera2D* camera = Camera2D::main()) return camera->WorldToScreenPoint(world).xy();
        return std::nullopt;
    });
    // Objects with a sprite can be pressed by path; the interface adds its controls.
    input.script().setLocator([](std::string_view path) -> std::optional<Vector2> {
        GameObject* object = GameObject::FindByPath(path);
        Camera2D* camera = Camera2D::main();
        if (!object || !camera) return std::nullopt;
        auto* sprite = object->GetComponent<SpriteRenderer>();
        if (!sprite) return std::nullopt;
        return camera->WorldToScreenPoint(sprite->bounds().center).xy();
    });
    if (ModuleHost* host = ModuleHost::running()) host->setPacedByModule(backend_->pacedByDisplay());
    // Gives the list a valid size and colour before the first onRender().
    list_.begin(backend_->width(), backend_->height(), Color::black());
}

RenderModule::~RenderModule() {
    // Clears the pointer only if it is still this module's, so a module created later stays
    // current.
    if (current_ == this) current_ = nullptr;
}

// Gives null when no back end could be made; of the three makers only the window's receives the
// error text.
std::unique_ptr<RenderModule> RenderModule::create(const RenderOptions& options, std::string& error) {
    std::unique_ptr<RenderBackend> backend;
    switch (options.backend) {
        case RenderBackendKind::Null: backend = makeNullRenderBackend(options.width, options.height); break;
        case RenderBackendKind::Offscreen: backend = makeOffscreenRenderBackend(options.width, options.height); break;
        case RenderBackendKind::Window: {
            WindowOptions w;
            w.title = options.title;
            w.width = options.width;
            w.height = options.height;
            w.vsync = options.vsync;
            backend = makeSdlWindowBackend(w, error);
            break;
        }
    }
    if (!backend) return nullptr;
    return std::make_unique<RenderModule>(std::move(backend));
}

// Stores the bare pointer without owning it, so a source has to be removed before it is destroyed.
// Null and repeated sources are ignored, which keeps a source from drawing twice in a frame.
void RenderModule::addDrawSource(DrawSource* source) {
    if (!source || std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
    sources_.push_back(source);
    // The stable sort leaves sources of equal drawOrder() in the order they were added.
    std::stable_sort(sources_.begin(), sources_.end(), [](DrawSource* a, DrawSource* b) { return a->drawOrder() < b->drawOrder(); });
}

void RenderModule::removeDrawSource(DrawSource* source) { std::erase(sources_, source); }

void RenderModule::resize(int width, int height) {
    backend_->resize(width, height);
    syncScreen();
}

void RenderModule::syncScreen() {
    // While the back end reports no area, Screen keeps its last size.
    if (backend_->width() > 0 && backend_->height() > 0) Screen::setSize(backend_->width(), backend_->height());
}

void RenderModule::captureScreenshot(std::filesystem::path file, int64_t frame) {
    screenshotFile_ = std::move(file);
    // Compared with framesRendered_ in onRender(); a negative number waits for the frame in which
    // a quit has been requested.
    screenshotFrame_ = frame;
    screenshotSaved_ = false;
}

void RenderModule::applyPlatformEvents(const PlatformEvents& events) {
    if (events.resized) syncScreen();
    World* world = World::current();
    auto pause = [&] {
        // Comparing with the stored state makes a second call harmless. When paused = false and
        // focused = true arrive together, the early call reports the resume, the focus follows,
        // and the last call finds nothing changed.
        if (!events.paused || *events.paused == paused_) return;
        paused_ = *events.paused;
        if (paused_) InputState::get().cancelAll();
        bool paused = paused_;
        if (world) world->broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
    };
    // Going away the focus goes first, then the pause; coming back the other way round.
    if (events.paused && !*events.paused) pause();
    if (events.focused && *events.focused != focused_) {
        focused_ = *events.focused;
        // A finger or key held while the focus went away never sends its release.
        if (!focused_) InputState::get().cancelAll();
        bool focused = focused_;
        if (world) world->broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
    }
    pause();
}

bool RenderModule::onPollEvents() {
    auto& input = InputState::get();
    input.beginFrame();
    PlatformEvents events;
    backend_->pollEvents(input, events);
    // Simulated events override the platform's for this frame, then are cleared so that they act
    // once.
    if (simulated_.focused) events.focused = simulated_.focused;
    if (simulated_.paused) events.paused = simulated_.paused;
    simulated_ = {};
    applyPlatformEvents(events);
    // Comes after applyPlatformEvents(), so a focus loss or pause in this frame cancels input
    // before the script's turn, not after it.
    input.script().applyFrame(input);
    return !events.quit;
}

void RenderModule::onRender() {
    // Counts frames even when the back end draws nothing, so a screenshot's frame number means the
    // same for every back end.
    ++framesRendered_;
    for (DrawSource* s : sources_) s->prepare();
    bool capture = screenshotFile_ && !screenshotSaved_ &&
                   (screenshotFrame_ == framesRendered_ || (screenshotFrame_ < 0 && Application::quitRequested()));
    if (!backend_->draws()) {
        if (capture) {
            screenshotSaved_ = backend_->saveScreenshot(*screenshotFile_);
            // Dropping the file name makes this a single attempt, whether or not it succeeded;
            // screenshotSaved_ keeps the outcome.
            screenshotFile_.reset();
        }
        return;
    }
    Camera2D* camera = Camera2D::main();
    list_.begin(backend_->width(), backend_->height(), camera ? camera->backgroundColor : Color::black());
    for (DrawSource* s : sources_) s->collect(list_);
    backend_->render(list_);
    if (capture) {
        // Taken after render(), so the picture holds this frame, and before present(). The name is
        // needed for the log line, so it is reset last.
        screenshotSaved_ = backend_->saveScreenshot(*screenshotFile_);
        if (screenshotSaved_) Log::Info("Render: saved the screenshot '" + screenshotFile_->string() + "'");
        screenshotFile_.reset();
    }
    backend_->present();
}

void RenderModule::onShutdown() {
    // Empties both hooks, so scripted input no longer reaches the lambdas set in the constructor.
    InputState::get().script().setLocator({});
    InputState::get().script().setWorldToScreen({});
    sources_.clear();
    backend_.reset();
}

}  // namespace engine
