/*
 * Collects a frame's shapes into one vertex and one index array, cut into batches that each name a
 * run of indices. begin() has to come first, because the screen height it stores drives every y
 * flip, and setClip() affects only shapes added after it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

// Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void DrawList::begin(int screenWidth, int screenHeight, Color clearColor) {
    width_ = screenWidth;
    height_ = screenHeight;
    clear_ = clearColor;
    clipped_ = false;
    quads_ = 0;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::setClip(const Rect* screenRect) {
    if (!screenRect) {
        clipped_ = false;
        return;
    }
    // At height 600, a rectangle at y 100 and 50 high gets the device y 600 - 150 = 450.
    clipped_ = true;
    // Device space: flip y.
    clip_ = Rect(screenRect->x, float(height_) - screenRect->yMax(), screenRect->width, screenRect->height);
}

DrawList::Batch& DrawList::batchFor(const Texture* texture) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        // Only the last batch can grow, since joining an earlier one would change the drawing
        // order. The rectangles count only while clipping, as clip_ keeps its old value
        // afterwards.
        if (last.texture == texture && last.clipped == clipped_ && (!clipped_ || last.clip == clip_)) return last;
    }
    batches_.push_back({texture, uint32_t(indices_.size()), 0, clipped_, clip_, true});
    return batches_.back();
}

void DrawList::quad(const Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color tint) {
    if (tint.a <= 0) return;
    // Must run before the indices are added: a new batch takes their current count as its
    // firstIndex.
    Batch& batch = batchFor(texture);
    int base = int(vertices_.size());
    uint8_t r = byte(tint.r), g = byte(tint.g), b = byte(tint.b), a = byte(tint.a);
    for (int i = 0; i < 4; ++i) {
        Vector2 d = toDevice(corners[i]);
        vertices_.push_back({d.x, d.y, r, g, b, a, uv[i].x, uv[i].y});
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) indices_.push_back(base + i);
    batch.indexCount += 6;
    ++quads_;
}

void DrawList::fan(const Texture* texture, const Vector2* points, const Vector2* uv, int count, Color tint) {
    if (tint.a <= 0 || count < 3) return;
    Batch& batch = batchFor(texture);
    // One fan clears the flag for the whole batch, quads included.
    batch.quadsOnly = false;
    int base = int(vertices_.size());
    uint8_t r = byte(tint.r), g = byte(tint.g), b = byte(tint.b), a = byte(tint.a);
    for (int i = 0; i < count; ++i) {
        Vector2 d = toDevice(points[i]);
        vertices_.push_back({d.x, d.y, r, g, b, a, uv[i].x, uv[i].y});
    }
    // Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        batch.indexCount += 3;
    }
}

}  // namespace engine
