// PNG and JPEG decoding and PNG writing through SDL2_image; needs no video device.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Texture::Image Texture::DecodeFile(const std::filesystem::path& file) {
    Image image;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        image.error = "Texture: cannot read '" + file.string() + "': " + IMG_GetError();
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        image.error = "Texture: cannot convert '" + file.string() + "': " + SDL_GetError();
        return image;
    }
    image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    image.width = rgba->w;
    image.height = rgba->h;
    SDL_FreeSurface(rgba);
    return image;
}

std::shared_ptr<Texture> Texture::FromImage(Image&& image) {
    if (!image.error.empty()) {
        Log::Error(image.error);
        return nullptr;
    }
    return std::make_shared<Texture>(image.width, image.height, std::move(image.rgba));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) { return FromImage(DecodeFile(file)); }

bool Texture::SavePng(const std::filesystem::path& file) const {
    if (width_ <= 0 || height_ <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("Texture: cannot write '" + file.string() + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
