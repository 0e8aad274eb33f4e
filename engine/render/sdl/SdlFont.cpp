// Fonts through SDL2_ttf. Each pixel size is a TTF_Font over the same bytes in memory.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"

#ifndef IVORAK_DEFAULT_FONT_DIR
// The folder where Default() looks for DejaVuSans.ttf, unless the build defines another.
#define IVORAK_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {

struct Font::Impl {
    // Every open size reads glyphs from these bytes, so they must stay unchanged and in place once
    // at() has opened a font.
    std::vector<uint8_t> data;
    // Both mutable members change inside const methods, so measuring or drawing with one Font from
    // two threads at once needs a lock outside.
    mutable std::map<int, TTF_Font*> sizes;
    mutable std::string scratch;  // NUL-terminated copy of the text; keeps its capacity

    // The body runs before the members are destroyed, so the fonts close while their bytes still
    // exist.
    ~Impl() {
        for (auto& [size, font] : sizes)
            if (font) TTF_CloseFont(font);
    }
    // Opens a size on first use and keeps it. Sizes are clamped to 1..512, so 2000 shares the
    // entry of 512. A failed open is kept as null: its error is logged once per size, and callers
    // must handle the null.
    TTF_Font* at(int pixelSize) const {
        pixelSize = std::clamp(pixelSize, 1, 512);
        auto it = sizes.find(pixelSize);
        if (it != sizes.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
        // The 1 hands rw to SDL_ttf, which closes it, so it is not freed here.
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!font) Log::Error(std::string("Font: cannot open at size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
        sizes[pixelSize] = font;
        return font;
    }
    // SDL_ttf wants a C string and a string_view may have no terminator. The pointer holds only
    // until the next call, which overwrites scratch.
    const char* terminated(std::string_view text) const {
        scratch.assign(text);
        return scratch.c_str();
    }
    // Pixels by which the tallest glyph of the text rises above the font's ascent. SDL_ttf grows
    // a rendered line's image upwards by this much, which moves the baseline down inside it.
    static int rise(TTF_Font* font, std::string_view utf8) {
        int top = 0;
        for (size_t i = 0; i < utf8.size();) {
            auto byte = uint8_t(utf8[i]);
            // The lead byte gives the length of the UTF-8 sequence; a stray byte counts as one
            // character. For Ố (E1 BB 90) the length is 3 and code goes 0x1, 0x7B, 0x1ED0.
            int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
            // A sequence cut off by the end of the text stops the scan; the glyphs before it still
            // count.
            if (i + size_t(length) > utf8.size()) break;
            uint32_t code = length == 1 ? byte : length == 2 ? byte & 0x1Fu : length == 3 ? byte & 0x0Fu : byte & 0x07u;
            for (int k = 1; k < length; ++k) code = (code << 6) | (uint8_t(utf8[i + size_t(k)]) & 0x3Fu);
            i += size_t(length);
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            // maxy is measured up from the baseline, like the ascent. A glyph without metrics is
            // passed over.
            if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) == 0) top = std::max(top, maxy);
        }
        return std::max(0, top - TTF_FontAscent(font));
    }
};

Font::Font(std::string name, std::vector<uint8_t> data) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->data = std::move(data);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Font: the font library did not start: ") + TTF_GetError());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot read '" + file.string() + "'");
        return nullptr;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) {
        Log::Error("Font: '" + file.string() + "' is empty");
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font(file.stem().string(), std::move(data)));
    // Opening one size shows whether the bytes are a font at all; at() logs the failure, and a
    // size that opens stays in the map.
    if (!font->impl_->at(16)) return nullptr;  // not a font SDL_ttf can read
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Tried once per process: a failed load stays null for later calls too.
    static std::shared_ptr<Font> font = LoadFile(std::filesystem::path(IVORAK_DEFAULT_FONT_DIR) / "DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::GetBuiltinResource(std::string_view name) {
    if (name == "Arial.ttf") return Default();
    Log::Error("Font: no built-in font '" + std::string(name) + "'");
    return nullptr;
}

int Font::lineHeight(int pixelSize) const {
    TTF_Font* f = impl_->at(pixelSize);
    // When the size cannot be opened, the requested pixel size stands in as the height.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Font::ascent(int pixelSize) const {
    TTF_Font* f = impl_->at(pixelSize);
    return f ? TTF_FontAscent(f) : pixelSize;
}

int Font::rise(std::string_view utf8, int pixelSize) const {
    TTF_Font* f = impl_->at(pixelSize);
    return f ? Impl::rise(f, utf8) : 0;
}

int Font::measure(std::string_view utf8, int pixelSize) const {
    TTF_Font* f = impl_->at(pixelSize);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, impl_->terminated(utf8), &w, &h) != 0) return 0;
    return w;
}

// Blends one run into the image, which must already hold width * height * 4 bytes. Pixels that
// fall outside it are skipped, so x and y may be negative.
void Font::draw(std::string_view utf8, int pixelSize, const uint8_t rgba[4], std::vector<uint8_t>& image, int width,
                int height, int x, int y) const {
    TTF_Font* f = impl_->at(pixelSize);
    if (!f || utf8.empty()) return;
    // Rendered opaque: the alpha of rgba is applied once, in the blend below.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, impl_->terminated(utf8), SDL_Color{rgba[0], rgba[1], rgba[2], 255});
    if (!glyphs) return;
    // Every run keeps its baseline at the ascent below y, however tall its marks (Ố, Ẫ).
    y -= std::clamp(Impl::rise(f, utf8), 0, std::max(0, glyphs->h - TTF_FontHeight(f)));
    // The blend reads bytes in the order R, G, B, A, so the surface is brought to that format
    // first.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!surface) return;
    SDL_LockSurface(surface);
    const auto* src = static_cast<const uint8_t*>(surface->pixels);
    for (int sy = 0; sy < surface->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        const uint8_t* row = src + size_t(sy) * size_t(surface->pitch);
        for (int sx = 0; sx < surface->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            const uint8_t* s = row + size_t(sx) * 4;
            float a = float(s[3]) / 255.0f * float(rgba[3]) / 255.0f;
            // Skipping empty pixels also keeps outA above zero for the division below.
            if (a <= 0) continue;
            uint8_t* d = image.data() + (size_t(dy) * size_t(width) + size_t(dx)) * 4;
            // Straight-alpha "over": glyphs that touch keep their colours.
            float da = float(d[3]) / 255.0f;
            // White at alpha 0.5 over black at 0.5 gives outA 0.75, colour 255 * 0.5 / 0.75 = 170
            // and a stored alpha of 191.
            float outA = a + da * (1 - a);
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((float(s[c]) * a + float(d[c]) * da * (1 - a)) / outA + 0.5f);
            d[3] = uint8_t(outA * 255.0f + 0.5f);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

void registerFontLoader() {
    // A file that cannot be read as a font makes the loader return null, after LoadFile or at()
    // has logged why.
    Resources::RegisterLoader<Font>({"ttf", "otf"},
                                    [](const std::filesystem::path& file, std::string_view) { return Font::LoadFile(file); });
}

}  // namespace engine
