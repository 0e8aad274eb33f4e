#pragma once
#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace engine {

class DrawList;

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

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<int> alive_;
};

}  // namespace engine
