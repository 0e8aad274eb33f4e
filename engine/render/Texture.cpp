/*
 * Keeps an image's bytes and size in step: the buffer must hold width * height * 4 bytes, or the
 * constructor leaves a 0 x 0 texture.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    if (pixels_.size() != size_t(width_) * size_t(height_) * 4) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

// A buffer of the wrong size leaves the old image and version in place. Raising the version tells
// a back end that compares it with gpuVersion to upload again.
void Texture::replace(int width, int height, std::vector<uint8_t>&& rgba) {
    if (rgba.size() != size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    pixels_.swap(rgba);
    ++version_;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const auto texture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return texture;
}

void registerTextureLoader() {
    Resources::RegisterDecoder<Texture::Image>({"png", "jpg", "jpeg"}, [](const std::filesystem::path& file) {
        return std::make_shared<Texture::Image>(Texture::DecodeFile(file));
    });
    Resources::RegisterLoader<Texture>({"png", "jpg", "jpeg"}, [](const std::filesystem::path& file, std::string_view) {
        // The pixels move into the texture: a background load's copy is used once.
        if (auto image = Resources::Decode<Texture::Image>(file)) return Texture::FromImage(std::move(*image));
        // Reached when Decode has no image to give: the file is then read and decoded here.
        return Texture::LoadFile(file);
    });
}

}  // namespace engine
