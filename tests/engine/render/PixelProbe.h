#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace testing_support {

// Reads back a saved frame and answers what colour a screen pixel is, with screen y from the
// bottom as the engine counts it.
class PixelProbe {
public:
    explicit PixelProbe(const std::filesystem::path& png) : image_(engine::Texture::LoadFile(png)) {}
    bool ok() const { return image_ && image_->width() > 0; }
    engine::Color at(int x, int yFromBottom) const {
        int y = image_->height() - 1 - yFromBottom;
        const uint8_t* p = image_->pixels().data() + (size_t(y) * size_t(image_->width()) + size_t(x)) * 4;
        return engine::Color::fromBytes(p[0], p[1], p[2], p[3]);
    }
    static bool near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

private:
    std::shared_ptr<engine::Texture> image_;
};

// A PNG of one colour per rectangle, written into a folder.
inline void writeImage(const std::filesystem::path& file, int width, int height, engine::Color (*paint)(int x, int y)) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color c = paint(x, y);
            uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = uint8_t(c.a * 255);
        }
    std::filesystem::create_directories(file.parent_path());
    engine::Texture(width, height, std::move(pixels)).SavePng(file);
}

}  // namespace testing_support
