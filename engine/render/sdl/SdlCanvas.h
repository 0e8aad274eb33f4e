#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// Draws a draw list with an SDL_Renderer, window or software alike, and keeps the textures it
// uploaded current. Textures outlive renderers (they sit in the resource cache), so each copy
// remembers which renderer made it and whether that renderer is still alive.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void draw(const DrawList& list);
    // The renderer's current pixels as a PNG (before they are presented).
    bool savePng(const std::filesystem::path& file);
    // Writes the surface as a PNG; true only when every byte reached the file and it closed
    // cleanly. A failure is logged as a screenshot that was not saved.
    static bool writePng(SDL_Surface* surface, const std::filesystem::path& file);

private:
    // Draws the triangles of indices [first, first + count), cutting those too large for the
    // software rasterizer's fixed-point arithmetic into smaller ones.
    void triangles(const DrawList& list, const Texture* source, SDL_Texture* texture, uint32_t first, uint32_t count);

    SDL_Renderer* renderer_;
    std::shared_ptr<int> alive_;
    bool software_ = false;
    // Triangles cut for the software rasterizer; they keep their capacity between frames.
    std::vector<DrawList::Vertex> pieces_;
    std::vector<int> pieceIndices_;
};

}  // namespace engine
