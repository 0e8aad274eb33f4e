#pragma once
#include <filesystem>
#include <optional>

namespace engine {

class DrawList;
class InputState;

// What the platform told us this frame besides input.
struct PlatformEvents {
    bool quit = false;
    std::optional<bool> focused;  // gained or lost the focus
    std::optional<bool> paused;   // minimised or sent to the background, and back
    bool resized = false;
};

// Where frames go: a window, an offscreen image, or nowhere. The engine's drawing code is the
// same for all; a back end only uploads textures, draws the list's triangles and shows them.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // The null back end draws nothing, so the frame's draw list is not even built.
    virtual bool draws() const { return true; }
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void resize(int width, int height) = 0;
    // Platform events into the input state. Window back ends only.
    virtual void pollEvents(InputState& /*input*/, PlatformEvents& /*events*/) {}
    virtual void render(const DrawList& list) = 0;
    virtual void present() {}
    // The last rendered frame as a PNG.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // True when present() waits for the display, so the engine need not sleep.
    virtual bool pacedByDisplay() const { return false; }
};

}  // namespace engine
