#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An image in memory: RGBA bytes, rows from the top, straight (not premultiplied) alpha.
// Back ends upload it when they first draw it and again after it changed (text labels
// re-render into their texture only when their text or style changes).
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }
    // Takes the new pixels; `rgba` is left holding the old ones' buffer, so a caller that draws
    // into it again (a label whose text changes) reuses its memory.
    void replace(int width, int height, std::vector<uint8_t>&& rgba);

    // A 1x1 white texture: plain coloured rectangles are drawn with it.
    static const std::shared_ptr<Texture>& white();
    // PNG or JPEG from a file; none (logged) when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // The decoding half of LoadFile, safe on any thread: pixels, or the line LoadFile logs.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::string error;
    };
    static Image DecodeFile(const std::filesystem::path& file);
    // PNG or JPEG from memory (a download). Images wider or taller than maxSide are refused
    // from their header, before any pixel memory is taken.
    static Image DecodeBytes(std::span<const uint8_t> bytes, int maxSide = 16384);
    // A texture from decoded pixels; none (logged) for an image that failed.
    static std::shared_ptr<Texture> FromImage(Image&& image);
    bool SavePng(const std::filesystem::path& file) const;
    // The image as PNG file bytes; empty (logged) when it cannot be encoded.
    std::vector<uint8_t> EncodePng() const;

    // The back end's copy of the image. Owned here so it goes with the texture; the back end
    // checks that it made it and that it is still current.
    struct GpuHandle {
        virtual ~GpuHandle() = default;
    };
    mutable std::unique_ptr<GpuHandle> gpu;
    mutable uint64_t gpuVersion = 0;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

void registerTextureLoader();

}  // namespace engine
