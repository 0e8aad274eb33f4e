#include "engine/render/sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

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

bool same(float a, float b) { return std::abs(a - b) < 0.01f; }

// An upright rectangle of one colour (flipped or not) is a plain copy, which SDL's software
// renderer does many times faster than general triangles.
// A copy that the clip rectangle cuts is left to the triangles: SDL scales the source down
// with the cut and a one-pixel source would vanish.
bool copyQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Texture& t, const DrawList::Vertex* v, const Rect* clip) {
    if (!same(v[0].y, v[1].y) || !same(v[2].y, v[3].y) || !same(v[0].x, v[3].x) || !same(v[1].x, v[2].x)) return false;
    if (v[0].v != v[1].v || v[2].v != v[3].v || v[0].u != v[3].u || v[1].u != v[2].u) return false;
    for (int i = 1; i < 4; ++i)
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
    // SDL cuts a copy's position and size to whole pixels apart, so two copies meeting at a
    // fraction (the slices of a panel mid-zoom) can leave a pixel between them. Each edge is
    // rounded instead, as the triangles' pixel centres would be: neighbours share an edge value
    // and so meet exactly.
    float x0 = std::round(std::min(v[0].x, v[1].x)), x1 = std::round(std::max(v[0].x, v[1].x));
    float y0 = std::round(std::min(v[0].y, v[3].y)), y1 = std::round(std::max(v[0].y, v[3].y));
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return true;
    if (clip && (dst.x < clip->x || dst.y < clip->y || dst.x + dst.w > clip->xMax() || dst.y + dst.h > clip->yMax())) return false;
    float tw = float(t.width()), th = float(t.height());
    float u0 = std::min(v[0].u, v[1].u), u1 = std::max(v[0].u, v[1].u);
    float t0 = std::min(v[0].v, v[3].v), t1 = std::max(v[0].v, v[3].v);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(t0 * th)), int(std::lround((u1 - u0) * tw)), int(std::lround((t1 - t0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if ((v[0].x < v[1].x) != (v[0].u < v[1].u)) flip |= SDL_FLIP_HORIZONTAL;
    if ((v[0].y > v[3].y) != (v[0].v > v[3].v)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, v[0].r, v[0].g, v[0].b);
    SDL_SetTextureAlphaMod(texture, v[0].a);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, &src, &dst);
    else SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return true;
}

// SDL's software rasterizer works out texture coordinates in 32-bit integers as twice a
// triangle's area (in half pixels) times a texel coordinate. Past 2^31 they wrap and the
// triangle samples the texture at random: a turned picture of a thousand pixels draws as
// hatching. Cut triangles until the product stays under a quarter of that.
constexpr double kRasterBudget = double(1u << 29);

double rasterProduct(const DrawList::Vertex& a, const DrawList::Vertex& b, const DrawList::Vertex& c, float tw, float th) {
    double cross = std::abs(double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x));
    double texel = 1;
    for (const DrawList::Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::abs(double(v->u) * tw) + 1, std::abs(double(v->v) * th) + 1});
    return 4 * cross * texel;
}

// A point of the triangle at whole-number weights summing to n. Two triangles cut alike that
// share an edge get bit-identical points on it, one weight being zero and float addition
// commuting.
DrawList::Vertex blend(const DrawList::Vertex& a, const DrawList::Vertex& b, const DrawList::Vertex& c, int wa, int wb, int wc,
                       int n) {
    auto mix = [&](float pa, float pb, float pc) { return (float(wa) * pa + float(wb) * pb + float(wc) * pc) / float(n); };
    auto mixByte = [&](uint8_t pa, uint8_t pb, uint8_t pc) { return uint8_t((wa * pa + wb * pb + wc * pc + n / 2) / n); };
    return {mix(a.x, b.x, c.x),    mix(a.y, b.y, c.y),    mixByte(a.r, b.r, c.r), mixByte(a.g, b.g, c.g),
            mixByte(a.b, b.b, c.b), mixByte(a.a, b.a, c.a), mix(a.u, b.u, c.u),     mix(a.v, b.v, c.v)};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<int>(0)) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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
        auto geometry = [&](uint32_t first, uint32_t count) {
            if (texture) {
                SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the colour
                SDL_SetTextureAlphaMod(texture, 255);
            }
            if (software_ && texture) return triangles(list, batch.texture, texture, first, count);
            SDL_RenderGeometryRaw(renderer_, texture, reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, x)), stride,
                                  reinterpret_cast<const SDL_Color*>(base + offsetof(DrawList::Vertex, r)), stride,
                                  reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, u)), stride,
                                  int(vertices.size()), indices.data() + first, int(count), sizeof(int));
        };
        if (!batch.quadsOnly || !texture) {
            geometry(batch.firstIndex, batch.indexCount);
            continue;
        }
        for (uint32_t i = batch.firstIndex; i + 6 <= batch.firstIndex + batch.indexCount; i += 6)
            if (!copyQuad(renderer_, texture, *batch.texture, &vertices[size_t(indices[i])], batch.clipped ? &batch.clip : nullptr))
                geometry(i, 6);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::triangles(const DrawList& list, const Texture* source, SDL_Texture* texture, uint32_t first, uint32_t count) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    const DrawList::Vertex* drawn = vertices.data();
    const int* order = indices.data() + first;
    int drawnCount = int(vertices.size()), orderCount = int(count);
    float tw = float(source->width()), th = float(source->height());
    double worst = 0;
    for (uint32_t i = first; i + 3 <= first + count; i += 3)
        worst = std::max(worst, rasterProduct(vertices[size_t(indices[i])], vertices[size_t(indices[i + 1])],
                                              vertices[size_t(indices[i + 2])], tw, th));
    // Cutting each side into n cuts the product by n squared. Every triangle of the call is cut
    // alike, so neighbours (the halves of a quad, the slices of a fan) meet without cracks.
    int n = worst > kRasterBudget ? int(std::ceil(std::sqrt(worst / kRasterBudget))) : 1;
    if (n > 1) {
        pieces_.clear();
        pieceIndices_.clear();
        for (uint32_t i = first; i + 3 <= first + count; i += 3) {
            const auto& a = vertices[size_t(indices[i])];
            const auto& b = vertices[size_t(indices[i + 1])];
            const auto& c = vertices[size_t(indices[i + 2])];
            auto corner = [&](int wb, int wc) {
                pieceIndices_.push_back(int(pieces_.size()));
                pieces_.push_back(blend(a, b, c, n - wb - wc, wb, wc, n));
            };
            for (int row = 0; row < n; ++row)
                for (int step = 0; step + row < n; ++step) {
                    corner(step, row), corner(step + 1, row), corner(step, row + 1);
                    if (step + row + 1 < n) corner(step + 1, row), corner(step + 1, row + 1), corner(step, row + 1);
                }
        }
        drawn = pieces_.data();
        drawnCount = int(pieces_.size());
        order = pieceIndices_.data();
        orderCount = int(pieceIndices_.size());
    }
    const auto* base = reinterpret_cast<const uint8_t*>(drawn);
    const int stride = int(sizeof(DrawList::Vertex));
    SDL_RenderGeometryRaw(renderer_, texture, reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, x)), stride,
                          reinterpret_cast<const SDL_Color*>(base + offsetof(DrawList::Vertex, r)), stride,
                          reinterpret_cast<const float*>(base + offsetof(DrawList::Vertex, u)), stride, drawnCount, order,
                          orderCount, sizeof(int));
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
        ok = writePng(surface, file);
    } else {
        Log::Error("Render: cannot save the screenshot '" + file.string() + "': " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool SdlCanvas::writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    // The file is written through a buffer: a full disk may only show when it is flushed at the
    // close, so the close decides as much as the write.
    bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    std::string why = ok ? "" : SDL_GetError();
    if (out && SDL_RWclose(out) != 0 && ok) {
        ok = false;
        why = std::string("the file did not close cleanly: ") + SDL_GetError();
    }
    if (!ok) Log::Error("Render: cannot save the screenshot '" + file.string() + "': " + why);
    return ok;
}

}  // namespace engine
