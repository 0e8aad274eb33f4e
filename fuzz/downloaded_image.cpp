// The file cache's picture decoder: whatever bytes a download brings, decoded under the size
// limit, then re-encoded as the PNG the cache stores and read back.
#include "FuzzSupport.h"
#include "engine/render/Texture.h"
#include "game/online/ImageDownloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = engine::Texture::DecodeBytes({data, size}, game::ImageDownloader::kMaxImageSide);
    if (!image.error.empty()) return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > game::ImageDownloader::kMaxImageSide ||
        image.height > game::ImageDownloader::kMaxImageSide)
        __builtin_trap();
    engine::Texture texture(image.width, image.height, std::move(image.rgba));
    auto png = texture.EncodePng();
    if (png.empty()) __builtin_trap();
    auto again = engine::Texture::DecodeBytes(png, game::ImageDownloader::kMaxImageSide);
    if (!again.error.empty() || again.width != texture.width() || again.height != texture.height() ||
        again.rgba != texture.pixels())
        __builtin_trap();
    return 0;
}
