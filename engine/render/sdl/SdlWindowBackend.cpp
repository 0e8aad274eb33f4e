/*
 * Opens an SDL window with a renderer and serves it to the engine as a RenderBackend. The factory
 * starts SDL's video and event subsystems, creates window and renderer, and passes them to the
 * backend, whose destructor releases all of it. Each pollEvents call first brings SDL's text input
 * in line with what InputState wants, then drains the event queue through handle, which feeds
 * InputState and PlatformEvents. SDL reports positions from the top left, in window points or as
 * fractions, while the engine gets pixels from the lower left, so the conversions rely on the size
 * and scales that updateSize keeps current.
 */
#include "engine/render/sdl/SdlWindowBackend.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Keys.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlCanvas.h"

namespace engine {
namespace {

// Translates SDL's key code into the index of the engine's key name, or -1 for a key not listed
// here. Left and right modifiers share one name, as do the two enter keys.
int keyIndex(SDL_Keycode k) {
    // SDL's codes for letters, digits and F1 to F12 each run without gaps, so the distance from
    // the first gives the name: SDLK_F5 - SDLK_F1 is 4, which makes "f5".
    if (k >= SDLK_a && k <= SDLK_z) return keys::indexOf(std::string(1, char('a' + (k - SDLK_a))));
    if (k >= SDLK_0 && k <= SDLK_9) return keys::indexOf(std::string(1, char('0' + (k - SDLK_0))));
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        // Appended rather than "f" + ...: g++ 12 at -O3 raises a false -Wrestrict on that form.
        std::string name = "f";
        name += std::to_string(1 + (k - SDLK_F1));
        return keys::indexOf(name);
    }
    switch (k) {
        case SDLK_ESCAPE:
        // Android's back button counts as escape.
        case SDLK_AC_BACK: return keys::indexOf("escape");
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return keys::indexOf("return");
        case SDLK_BACKSPACE: return keys::indexOf("backspace");
        case SDLK_DELETE: return keys::indexOf("delete");
        case SDLK_TAB: return keys::indexOf("tab");
        case SDLK_SPACE: return keys::indexOf("space");
        case SDLK_LEFT: return keys::indexOf("left");
        case SDLK_RIGHT: return keys::indexOf("right");
        case SDLK_UP: return keys::indexOf("up");
        case SDLK_DOWN: return keys::indexOf("down");
        case SDLK_HOME: return keys::indexOf("home");
        case SDLK_END: return keys::indexOf("end");
        case SDLK_PAGEUP: return keys::indexOf("pageup");
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return keys::indexOf("shift");
        case SDLK_LCTRL:
        case SDLK_RCTRL: return keys::indexOf("ctrl");
        case SDLK_LALT:
        case SDLK_RALT: return keys::indexOf("alt");
        default: return -1;
    }
}

class SdlWindowBackend final : public RenderBackend {
public:
    // Takes over the window, the renderer and the subsystems started by the factory. The canvas
    // has to exist before updateSize, which asks it for the renderer.
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : window_(window), canvas_(std::make_unique<SdlCanvas>(renderer)), vsync_(vsync) {
        updateSize();
    }
    ~SdlWindowBackend() override {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        // Fetched before the canvas goes, because the backend keeps no pointer of its own. The
        // canvas works on the renderer and the renderer on the window, so they are torn down in
        // that order.
        SDL_Renderer* renderer = canvas_->renderer();
        canvas_.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem call in makeSdlWindowBackend; SDL counts these per
        // subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of SDL's desktop bus connection
    }

    const char* name() const override { return "window"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool pacedByDisplay() const override { return vsync_; }

    void resize(int width, int height) override {
        // Asked in pixels; the window takes points.
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(canvas_->renderer(), &pw, &ph);
        // Pixels per point, or 1 when a size is not known. On a screen with 2 pixels per point, a
        // request for 1080 pixels becomes 540 points.
        float sx = pw > 0 && ww > 0 ? float(pw) / float(ww) : 1, sy = ph > 0 && wh > 0 ? float(ph) / float(wh) : 1;
        SDL_SetWindowSize(window_, int(float(width) / sx), int(float(height) / sy));
        updateSize();
    }

    void pollEvents(InputState& input, PlatformEvents& events) override {
        bool wantText = input.textInputWanted();
        // Placed before text input starts, so the IME already knows the field's position when it
        // opens.
        if (wantText) placeTextInput(input);
        // Compared with SDL's own state, so start and stop are called on a change and not in every
        // frame.
        if (wantText != bool(SDL_IsTextInputActive())) {
            if (wantText) SDL_StartTextInput();
            else SDL_StopTextInput();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e, input, events);
    }

    void render(const DrawList& list) override { canvas_->draw(list); }
    void present() override { SDL_RenderPresent(canvas_->renderer()); }
    bool saveScreenshot(const std::filesystem::path& file) override { return canvas_->savePng(file); }

private:
    // The IME's candidate window follows the field being edited; SDL wants window points from
    // the top left, the field gives screen pixels from the lower left.
    void placeTextInput(const InputState& input) {
        const Vector2 lo = input.textInputAreaMin(), size = input.textInputAreaSize();
        // The rectangle's top edge is the field's upper edge measured from the top. With a height
        // of 1920 pixels, a scale of 2 and a field 80 high at y 200, it is (1920 - 200 - 80) / 2 =
        // 820 points.
        SDL_Rect area{int(lo.x / pointScaleX_), int((float(height_) - lo.y - size.y) / pointScaleY_),
                      int(size.x / pointScaleX_), int(size.y / pointScaleY_)};
        if (area.x == textArea_.x && area.y == textArea_.y && area.w == textArea_.w && area.h == textArea_.h) return;
        textArea_ = area;
        SDL_SetTextInputRect(&textArea_);
    }

    // Must run after anything that changes the window's size, since the coordinate conversions use
    // these values. A window size of zero leaves the scale at 1 instead of dividing by zero.
    void updateSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(canvas_->renderer(), &w, &h);
        width_ = w;
        height_ = h;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        pointScaleX_ = ww > 0 ? float(w) / float(ww) : 1;
        pointScaleY_ = wh > 0 ? float(h) / float(wh) : 1;
    }
    // Window points (origin top left) to screen pixels (origin lower left).
    Vector2 fromPoints(float x, float y) const { return {x * pointScaleX_, float(height_) - y * pointScaleY_}; }
    // Fingers come as fractions of the window, so the point scale plays no part: (0.5, 0.25) in
    // 1080 x 1920 becomes (540, 1440).
    Vector2 fromNormalised(float x, float y) const { return {x * float(width_), float(height_) - y * float(height_)}; }

    // Maps SDL's finger ids to small numbers, reusing the lowest free one. With 1 and 3 in use, a
    // new finger gets 2. Without `create`, an unknown finger gives -1.
    int fingerId(SDL_FingerID id, bool create) {
        for (auto& [sdl, ours] : fingers_)
            if (sdl == id) return ours;
        if (!create) return -1;
        int ours = 1;  // 0 is the mouse
        for (bool taken = true; taken; ++ours) {
            taken = false;
            for (auto& f : fingers_) taken = taken || f.second == ours;
            // Leaves before the loop's ++ours, which would otherwise step past the free number.
            if (!taken) break;
        }
        fingers_.emplace_back(id, ours);
        return ours;
    }
    void dropFinger(SDL_FingerID id) {
        std::erase_if(fingers_, [id](const auto& f) { return f.first == id; });
    }

    // Sets just the fields of `events` that an event concerns; the others keep the value the
    // caller passed in.
    void handle(const SDL_Event& e, InputState& input, PlatformEvents& events) {
        switch (e.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: events.paused = true; break;
            case SDL_APP_DIDENTERFOREGROUND: events.paused = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        updateSize();
                        events.resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: events.focused = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: events.focused = false; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        events.paused = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // SDL also reports a restore when a maximised window shrinks back.
                        // Checking minimised_ keeps that from lifting a pause set by a background
                        // event.
                        if (minimised_) events.paused = false;
                        minimised_ = false;
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Buttons other than left, right and middle are passed on as -1.
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE                                    ? 2
                                                                                                       : -1;
                // A finger's mouse echo moves the mouse but is no second touch.
                bool fromFinger = e.button.which == SDL_TOUCH_MOUSEID;
                input.mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, fromPoints(float(e.button.x), float(e.button.y)),
                                  !fromFinger);
                break;
            }
            case SDL_MOUSEMOTION:
                input.mouseMove(fromPoints(float(e.motion.x), float(e.motion.y)), e.motion.which != SDL_TOUCH_MOUSEID);
                break;
            case SDL_MOUSEWHEEL: input.mouseWheel({e.wheel.preciseX, e.wheel.preciseY}); break;
            case SDL_FINGERDOWN: input.fingerDown(fingerId(e.tfinger.fingerId, true), fromNormalised(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION:
                // A motion from a finger whose press was not seen has no number and is ignored.
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
                    input.fingerMove(id, fromNormalised(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) input.fingerUp(id, fromNormalised(e.tfinger.x, e.tfinger.y));
                // Comes after fingerUp, which still needs the number; from here on it is free for
                // the next finger.
                dropFinger(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: input.key(keyIndex(e.key.keysym.sym), e.type == SDL_KEYDOWN); break;
            case SDL_TEXTINPUT:
                input.text(e.text.text);
                // The committed text replaces what was being composed, so the composition is
                // cleared.
                input.composition("");
                break;
            case SDL_TEXTEDITING: input.composition(e.edit.text); break;
            default: break;
        }
    }

    SDL_Window* window_;
    std::unique_ptr<SdlCanvas> canvas_;
    bool vsync_;
    bool minimised_ = false;
    // In pixels, not window points.
    int width_ = 0, height_ = 0;
    float pointScaleX_ = 1, pointScaleY_ = 1;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
    // The last area given to SDL. It starts outside the window so that the first field counts as a
    // change.
    SDL_Rect textArea_{-1, -1, 0, 0};
};

}  // namespace

std::unique_ptr<RenderBackend> makeSdlWindowBackend(const WindowOptions& options, std::string& error) {
    // SDL would otherwise also report the mouse as a finger, and one click would arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is already one touch of its own
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a desktop SDL falls back to drivers that show nobody anything.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display could be opened (no desktop to show a window on; SDL only found its '" + driver + "' driver)";
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        // The error text is read before the cleanup, whose own SDL calls could replace it.
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("the window has no renderer (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Read back from the renderer because vsync is a request that may not be met, and the software
    // fallback does not ask for it. pacedByDisplay reports this value.
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Render: window with the '") + info.name + "' renderer" + (vsync ? ", vsync" : ""));
    return std::make_unique<SdlWindowBackend>(window, renderer, vsync);
}

}  // namespace engine
