/*
 * Renders into a surface in main memory. make() builds the surface, a software renderer that draws
 * into it and a canvas over that renderer; destroy() frees them. render() passes the draw list to
 * the canvas, and saveScreenshot() writes the surface's pixels as a PNG. A resize to another size
 * rebuilds all three, so the old picture is lost and textures must be uploaded again.
 */
#include "engine/render/offscreen/OffscreenRenderBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlCanvas.h"

namespace engine {
namespace {

class OffscreenRenderBackend final : public RenderBackend {
public:
    OffscreenRenderBackend(int width, int height) { make(width, height); }
    ~OffscreenRenderBackend() override { destroy(); }

    const char* name() const override { return "offscreen"; }
    int width() const override { return surface_ ? surface_->w : 0; }
    int height() const override { return surface_ ? surface_->h : 0; }
    void resize(int width, int height) override {
        if (surface_ && surface_->w == width && surface_->h == height) return;
        destroy();
        make(width, height);
    }
    void render(const DrawList& list) override {
        if (canvas_) canvas_->draw(list);
    }
    bool saveScreenshot(const std::filesystem::path& file) override {
        if (!surface_) return false;
        // SDL queues drawing commands; without the flush the surface could still lack the last
        // ones.
        SDL_RenderFlush(canvas_->renderer());
        // The surface is RGBA with whatever alpha the clear left: save it opaque.
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
        if (!copy) {
            Log::Error("Render: cannot save the screenshot '" + file.string() + "': " + SDL_GetError());
            return false;
        }
        const bool ok = SdlCanvas::writePng(copy, file);
        SDL_FreeSurface(copy);
        return ok;
    }

private:
    void make(int width, int height) {
        // Sizes below 1 become 1: a request for 0 x 600 makes a 1 x 600 surface, which width() and
        // height() then report.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer) {
            Log::Error(std::string("Render: the offscreen renderer did not start: ") + SDL_GetError());
            return;
        }
        canvas_ = std::make_unique<SdlCanvas>(renderer);
    }
    void destroy() {
        // The renderer draws into the surface, so it goes first. Dropping the canvas also expires
        // its alive token, which keeps texture handles from destroying textures the renderer has
        // already freed.
        if (canvas_) {
            SDL_DestroyRenderer(canvas_->renderer());
            canvas_.reset();
        }
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeOffscreenRenderBackend(int width, int height) {
    return std::make_unique<OffscreenRenderBackend>(width, height);
}

}  // namespace engine
