#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A TrueType font, usable at any pixel size (each size is opened once and kept). The default
// is DejaVu Sans, which has every Vietnamese letter. Measuring and drawing happen only when a
// label's text or style changes, never per frame.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> Default();
    // A font the engine carries, by the resource name callers know it under: "Arial.ttf"
    // answers with the default font. None, logged, for any other name.
    static std::shared_ptr<Font> GetBuiltinResource(std::string_view name);
    // Any .ttf/.otf file; none, logged, when it cannot be read.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    int lineHeight(int pixelSize) const;
    int ascent(int pixelSize) const;
    // How far the tallest glyph of a text (stacked marks: Ố, Ẫ) reaches above the ascent.
    int rise(std::string_view utf8, int pixelSize) const;
    // Advance width of a UTF-8 text on one line.
    int measure(std::string_view utf8, int pixelSize) const;
    // Draws one line of text with its top left at (x, y), its baseline ascent() below y, over an RGBA image of the given size,
    // blending by the glyphs' coverage. Parts outside the image are cut.
    void draw(std::string_view utf8, int pixelSize, const uint8_t rgba[4], std::vector<uint8_t>& image, int width,
              int height, int x, int y) const;

private:
    struct Impl;
    Font(std::string name, std::vector<uint8_t> data);
    std::string name_;
    std::unique_ptr<Impl> impl_;
};

void registerFontLoader();

}  // namespace engine
