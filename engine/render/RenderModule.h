#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/RenderBackend.h"

namespace engine {

enum class RenderBackendKind { Window, Offscreen, Null };

struct RenderOptions {
    RenderBackendKind backend = RenderBackendKind::Null;
    int width = 540;  // portrait, as the game is held
    int height = 960;
    bool vsync = true;
    std::string title = "Ivorak";
};

// The window (or its stand-in) as an engine service: each frame it reads the platform's
// events and the scripted input into the input state, tells components about focus and pause
// (OnApplicationFocus, OnApplicationPause), and draws the world's sprites and every other draw
// source through its back end. The same code runs on all three back ends; the null one only
// skips building the frame's triangles.
class RenderModule final : public EngineModule {
public:
    explicit RenderModule(std::unique_ptr<RenderBackend> backend);
    ~RenderModule() override;

    // None, with the reason in `error`, when the window cannot be opened.
    static std::unique_ptr<RenderModule> create(const RenderOptions& options, std::string& error);
    static RenderModule* current() { return current_; }

    RenderBackend& backend() { return *backend_; }
    void addDrawSource(DrawSource* source);
    void removeDrawSource(DrawSource* source);

    // Resizes the drawable (tests: a tall or a wide phone).
    void resize(int width, int height);
    // Platform events as a test sees them, delivered at the next frame's poll.
    void simulateFocus(bool focused) { simulated_.focused = focused; }
    void simulatePause(bool paused) { simulated_.paused = paused; }

    // Saves the frame rendered as frame number `frame` (counted from 1), or, with a negative
    // number, the frame in which the game is asked to quit.
    void captureScreenshot(std::filesystem::path file, int64_t frame);
    bool screenshotSaved() const { return screenshotSaved_; }

    const DrawList& drawList() const { return list_; }
    int64_t framesRendered() const { return framesRendered_; }

    bool onPollEvents() override;
    void onRender() override;
    void onShutdown() override;

private:
    void applyPlatformEvents(const PlatformEvents& events);
    void syncScreen();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<DrawSource*> sources_;
    std::unique_ptr<DrawSource> sprites_;
    DrawList list_;
    PlatformEvents simulated_;
    bool focused_ = true;
    bool paused_ = false;
    std::optional<std::filesystem::path> screenshotFile_;
    int64_t screenshotFrame_ = -1;
    bool screenshotSaved_ = false;
    int64_t framesRendered_ = 0;
    static inline RenderModule* current_ = nullptr;
};

}  // namespace engine
