// PNG and JPEG decoding and PNG writing through SDL2_image; needs no video device.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/BackgroundWorker.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Both PNG and JPEG store numbers with the high byte first: the bytes 0x04 0x38 give 4 * 256 + 56
// = 1080. The result holds at most four bytes, and the caller must have checked that they exist.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG announces, read from its header without decoding; false when the
// header does not say (the decoder then decides).
bool announcedSize(std::span<const uint8_t> b, uint32_t& width, uint32_t& height) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // After the 8-byte signature comes the IHDR chunk: its length at 8, its type at 12, the width
    // at 16 and the height at 20. So 24 bytes are enough to know both sides.
    if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        width = bigEndian(b.data() + 16, 4);
        height = bigEndian(b.data() + 20, 4);
        return true;
    }
    // A JPEG is a chain of segments, each opened by 0xff and a marker code; the walk starts after
    // the two-byte start marker and hops from segment to segment until it meets a frame header.
    if (b.size() >= 4 && b[0] == 0xff && b[1] == 0xd8) {
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xff) return false;
            uint8_t marker = b[i + 1];
            // Extra 0xff bytes may pad the space before a marker. Stepping one byte lets the last
            // of them pair up with the real code.
            if (marker == 0xff) {
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so reading one here would take
            // unrelated bytes for a length.
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
                i += 2;
                continue;
            }
            uint32_t length = bigEndian(b.data() + i + 2, 2);
            // Frame headers occupy 0xc0 to 0xcf, but 0xc4, 0xc8 and 0xcc inside that range are not
            // frames and carry no size.
            bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                // Marker, length and one precision byte take 5 bytes, so the height sits at 5 and
                // the width at 7, ending at 9.
                if (i + 9 > b.size()) return false;
                height = bigEndian(b.data() + i + 5, 2);
                width = bigEndian(b.data() + i + 7, 2);
                return true;
            }
            // The length counts its own two bytes but not the marker. A segment at 2 with length
            // 16 therefore puts the next one at 2 + 2 + 16 = 20.
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

// Takes ownership of `loaded` and frees it whether or not the conversion works, so callers must
// not touch it afterwards.
Texture::Image convert(SDL_Surface* loaded, const std::string& what) {
    Texture::Image image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        image.error = "Texture: cannot convert " + what + ": " + SDL_GetError();
        return image;
    }
    image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: `pitch` can exceed width * 4, while the
    // image is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    image.width = rgba->w;
    image.height = rgba->h;
    SDL_FreeSurface(rgba);
    return image;
}

// An SDL stream that appends what is written to a byte vector.
struct ByteSink {
    // Borrowed: the vector must outlive the stream.
    std::vector<uint8_t>* out;
    // Kept apart from the vector's size, since a seek may go back to overwrite or beyond the end.
    size_t position = 0;
};

Sint64 sinkSize(SDL_RWops* rw) { return Sint64(static_cast<ByteSink*>(rw->hidden.unknown.data1)->out->size()); }

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<ByteSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(sink->position) : Sint64(sink->out->size());
    Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = size_t(target);
    return target;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<ByteSink*>(rw->hidden.unknown.data1);
    size_t length = size * count;
    // Grows only when the write passes the end; a gap left by a seek is filled with zeros.
    if (sink->out->size() < sink->position + length) sink->out->resize(sink->position + length);
    std::memcpy(sink->out->data() + sink->position, data, length);
    sink->position += length;
    return count;
}

// Frees the SDL_RWops alone; the sink and its vector belong to EncodePng.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// The checks run from cheap to costly: announced size, signature, chunk lengths, decoding, then
// the real size. A failure at any of them returns an image with just `error` set.
Texture::Image Texture::DecodeBytes(std::span<const uint8_t> bytes, int maxSide) {
    Image image;
    uint32_t width = 0, height = 0;
    if (announcedSize(bytes, width, height) && (width > uint32_t(maxSide) || height > uint32_t(maxSide))) {
        image.error = "Texture: the image is " + std::to_string(width) + " x " + std::to_string(height) +
                      ", larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return image;
    }
    // SDL_RWFromConstMem takes the size as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) {
        image.error = "Texture: no image bytes";
        return image;
    }
    // Downloads are PNG or JPEG; the other loaders of SDL_image (SVG, XCF, TGA...) are never
    // offered bytes from outside.
    static const uint8_t pngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const char* kind = nullptr;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngMagic, 8) == 0) kind = "PNG";
    else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) kind = "JPG";
    if (!kind) {
        image.error = "Texture: the bytes are neither PNG nor JPEG";
        return image;
    }
    // Every PNG chunk must lie inside the bytes: libpng would otherwise work through a length
    // claimed in the header (up to 2 GiB) before finding out it is not there.
    if (kind[0] == 'P') {
        size_t at = 8;
        while (at + 12 <= bytes.size()) {
            uint32_t length = bigEndian(bytes.data() + at, 4);
            // The 12 bytes are length, type and checksum. The loop condition keeps this
            // subtraction from wrapping. With a 13-byte IHDR the walk goes from 8 to 8 + 12 + 13 =
            // 33.
            if (length > bytes.size() - at - 12) break;
            if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
                // Zero marks that IEND was reached; the walk starts at 8 and only grows, so it
                // cannot be zero otherwise.
                at = 0;
                break;
            }
            at += 12 + size_t(length);
        }
        if (at != 0) {
            image.error = "Texture: the PNG is cut short or has a chunk longer than the file";
            return image;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The format's own loader, never the guessing one: a type hint does not stop SDL_image from
    // trying every format whose signature it finds in the bytes (an "<svg" inside a JPEG, say).
    SDL_Surface* loaded = nullptr;
    if (rw) {
        loaded = std::strcmp(kind, "PNG") == 0 ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        // The loaders leave the stream open. Closing it frees the stream, not the caller's bytes.
        SDL_RWclose(rw);
    }
    if (!loaded) {
        image.error = std::string("Texture: cannot decode the image: ") + IMG_GetError();
        return image;
    }
    // Repeated on the decoded surface for images whose header gave announcedSize no answer.
    if (loaded->w > maxSide || loaded->h > maxSide) {
        image.error = "Texture: the image is " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
                      ", larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        SDL_FreeSurface(loaded);
        return image;
    }
    return convert(loaded, "the image");
}

std::vector<uint8_t> Texture::EncodePng() const {
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    // The surface borrows pixels_ without copying, so it must be freed before they change. The
    // cast is needed because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    ByteSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &sink;
        rw->size = sinkSize;
        rw->seek = sinkSeek;
        rw->read = sinkRead;
        rw->write = sinkWrite;
        rw->close = sinkClose;
        // The 1 hands the stream over: SDL_image closes it through sinkClose, so it is not closed
        // here.
        ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Error(std::string("Texture: cannot encode PNG: ") + IMG_GetError());
        // A failure midway may have left part of a PNG in the vector; callers get an empty one
        // instead.
        out.clear();
    }
    return out;
}

namespace {

// SDL keeps a failed decode's error text in a buffer per thread that it frees only for its own
// threads: the loading thread hands its back when it ends.
void freeSdlThreadStateAtLoaderExit() {
    // A static initialiser runs once, even with several threads decoding, so the callback is
    // registered a single time.
    static const bool registered = (BackgroundWorker::AtThreadExit([] { SDL_TLSCleanup(); }), true);
    (void)registered;
}

}  // namespace

Texture::Image Texture::DecodeFile(const std::filesystem::path& file) {
    freeSdlThreadStateAtLoaderExit();
    Image image;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        image.error = "Texture: cannot read '" + file.string() + "': " + IMG_GetError();
        return image;
    }
    return convert(loaded, "'" + file.string() + "'");
}

// Turns a decoded image into a texture, moving the pixels out of it. A decoding error is logged
// here and becomes null.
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
