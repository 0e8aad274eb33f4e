#include "engine/render/sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct SdlTexture final : Texture::GpuHandle {
    SDL_Texture* texture = nullptr;
    const void* owner = nullptr;
    std::weak_ptr<int> alive;
    int width = 0, height = 0;
    ~SdlTexture() override {
        // A dead renderer has already freed its textures.
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
    }
};

SDL_Texture* upload(SDL_Renderer* renderer, const std::shared_ptr<int>& alive, const Texture& t) {
    auto* handle = dynamic_cast<SdlTexture*>(t.gpu.get());
    bool ours = handle && handle->owner == alive.get() && !handle->alive.expired();
    if (ours && t.gpuVersion == t.version()) return handle->texture;
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    if (!ours || handle->width != t.width() || handle->height != t.height()) {
        auto fresh = std::make_unique<SdlTexture>();
        if (ours) {
            // Same renderer, new size: free the old copy now.
            SDL_DestroyTexture(handle->texture);
            handle->texture = nullptr;
        }
        fresh->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!fresh->texture) {
            Log::Error(std::string("Render: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
        fresh->owner = alive.get();
        fresh->alive = alive;
        fresh->width = t.width();
        fresh->height = t.height();
        t.gpu = std::move(fresh);
        handle = static_cast<SdlTexture*>(t.gpu.get());
    }
    SDL_UpdateTexture(handle->texture, nullptr, t.pixels().data(), t.width() * 4);
    t.gpuVersion = t.version();
    return handle->texture;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<int>(0)) {}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::draw(const DrawList& list) {
    Color c = list.clearColor();
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(renderer_);
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    if (vertices.empty()) return;
    const auto* base = reinterpret_cast<const uint8_t*>(vertices.data());
    const int stride = int(sizeof(DrawList::Vertex));
    bool clipped = false;
    for (const auto& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            SDL_Rect r{int(std::floor(batch.clip.x)), int(std::floor(batch.clip.y)), int(std::ceil(batch.clip.width)),
                       int(std::ceil(batch.clip.height))};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        SDL_Texture* texture = batch.texture ? upload(renderer_, alive_, *batch.texture) : nullptr;
        SDL_RenderGeometryRaw(renderer_, texture, reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, x)), stride,
                              reinterpret_cast<const SDL_Color*>(base + offsetof(DrawList::Vertex, r)), stride,
                              reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, u)), stride,
                              int(vertices.size()), indices.data() + batch.firstIndex, int(batch.indexCount), sizeof(int));
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlCanvas::savePng(const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (ok) {
        // Screenshots are opaque, whatever alpha the back buffer holds.
        auto* p = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[size_t(y) * size_t(surface->pitch) + size_t(x) * 4 + 3] = 255;
        ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    }
    if (!ok) Log::Error("Render: cannot save the screenshot '" + file.string() + "': " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
