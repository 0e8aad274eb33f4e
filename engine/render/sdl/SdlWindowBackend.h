#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

struct WindowOptions {
    std::string title = "Ivorak";
    int width = 540;  // window points; a high-DPI screen gives more pixels
    int height = 960;
    bool vsync = true;
};

// A resizable, high-DPI aware SDL window with an SDL_Renderer (vsync when the display offers
// it). Reads the platform's events: fingers, mouse, keys, text and IME composition, focus,
// minimising and the mobile background events. None, with the reason in `error`, when no
// display can be opened.
std::unique_ptr<RenderBackend> makeSdlWindowBackend(const WindowOptions& options, std::string& error);

}  // namespace engine
