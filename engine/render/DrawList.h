#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

// One frame's drawing: textured triangles in device pixels (origin top left, y down, as the
// back ends want them), grouped into batches of one texture and one clip rectangle, in the
// order they are drawn. Its buffers keep their capacity from frame to frame, so a steady frame
// allocates nothing.
class DrawList {
public:
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct Batch {
        const Texture* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
        bool clipped;
        Rect clip;  // device pixels
        bool quadsOnly;  // every 6 indices are one quad of 4 vertices in a row (no fans)
    };

    void begin(int screenWidth, int screenHeight, Color clearColor);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Color clearColor() const { return clear_; }
    void setClearColor(Color c) { clear_ = c; }

    // Screen point (origin lower left) to device point.
    Vector2 toDevice(Vector2 screen) const { return {screen.x, float(height_) - screen.y}; }

    // A quad from four screen-space corners (lower left, lower right, upper right, upper left)
    // and their texture coordinates (0..1 from the texture's top left).
    void quad(const Texture* texture, const Vector2 corners[4], const Vector2 uv[4], Color tint);
    // A triangle fan around the first point (radial fills).
    void fan(const Texture* texture, const Vector2* points, const Vector2* uv, int count, Color tint);
    // Clip rectangle in screen space for what follows; none draws unclipped.
    void setClip(const Rect* screenRect);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    size_t quadCount() const { return quads_; }

private:
    Batch& batchFor(const Texture* texture);

    int width_ = 0, height_ = 0;
    Color clear_ = Color::black();
    bool clipped_ = false;
    Rect clip_;
    size_t quads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
