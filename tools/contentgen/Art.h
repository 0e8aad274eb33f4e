#pragma once
#include <cairo.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    Rgb shade() const { return {r * 0.74, g * 0.72, b * 0.80, a}; }
    Rgb highlight() const { return {r + (1 - r) * 0.45, g + (1 - g) * 0.45, b + (1 - b) * 0.45, a}; }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    static Rgb hex(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"
};

// The named colours every picture is painted from (content/art/palette.json), so the
// characters, tiles and stages share one set.
class Palette {
public:
    static Palette load(const std::filesystem::path& file);
    Rgb operator[](const std::string& name) const;  // a name or a "#RRGGBB" literal
    Rgb outline() const { return (*this)["outline"]; }

private:
    std::map<std::string, Rgb> colours_;
};

// The house style on a cairo context: flat fill, one shade on the lower right, one highlight on
// the upper left, a 3 px dark outline.
// One frame of a sheet: drawn by `draw` with the origin at the frame's top left; a nine-sliced
// frame names its fixed edges (left, bottom, right, top in pixels).
struct SheetFrame {
    std::string name;
    int width, height;
    std::function<void(cairo_t*)> draw;
    std::array<int, 4> border{0, 0, 0, 0};
};
// Lays the frames out in rows, a few pixels apart so that filtering never bleeds one into the
// next, and writes <sheet>.png and <sheet>.json.
void writeSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& sheet, int maxWidth);

namespace paint {
constexpr double kOutline = 3.0;

void set(cairo_t* cr, const Rgb& c);
// `path` lays down the shape's path (it may be called several times, under translations).
void shape(cairo_t* cr, const Palette& p, const Rgb& fill, const std::function<void()>& path, bool highlight = true);
// A limb or stick: a round-capped polyline of width w with its outline.
void limb(cairo_t* cr, const Palette& p, const Rgb& fill, double w, std::initializer_list<double> xy);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Bold lettering centred on (cx, cy) with an outline: DejaVu Sans Bold.
void text(cairo_t* cr, const Palette& p, const std::string& utf8, double cx, double cy, double size, const Rgb& fill);
}  // namespace paint

// A picture being drawn; written as PNG through OutputFile (whole or not at all). Cairo's PNG
// writer has no time stamps, so the same drawing gives the same bytes.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void writePng(const std::filesystem::path& file) const;
    // Fraction of pixels with any opacity in a rectangle: the tests' "nothing drawn" check uses
    // the same measure on the loaded texture.
    double coverage(int x, int y, int w, int h) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace contentgen
