/*
 * Reads palette colours, paints shapes and lettering on cairo contexts, and stores pictures as
 * PNG. Palette resolves names or literals to Rgb, the paint helpers draw with those colours, and
 * Picture owns the surface they draw on. writeSheet joins these: it places the frames, lets their
 * callbacks draw into one Picture, then writes the image and a JSON list of rectangles. The
 * current path is shared state that cairo's save and restore do not put back, so ellipse and
 * roundedRect leave their path for the caller to fill or stroke.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "OutputFile.h"

namespace contentgen {

// Channels become fractions of 255, with alpha 1 when the text has only six digits: "#FF8000"
// gives r 1, g 128/255 (about 0.5), b 0, a 1.
Rgb Rgb::hex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) throw std::runtime_error("bad colour '" + text + "'");
    if (text[0] != '#') throw std::runtime_error("bad colour '" + text + "'");
    auto byte = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0};
}

// A missing file, malformed JSON, a value that is not a string or a colour of the wrong length
// throws, so the caller gets no half-filled palette.
Palette Palette::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const auto data = nlohmann::json::parse(in);
    Palette p;
    for (const auto& [name, value] : data.items()) p.colours_[name] = Rgb::hex(value.get<std::string>());
    return p;
}

// A "#" literal skips the map. An unknown name throws instead of falling back to a default, so a
// misspelt colour stops the run.
Rgb Palette::operator[](const std::string& name) const {
    if (!name.empty() && name[0] == '#') return Rgb::hex(name);
    auto it = colours_.find(name);
    if (it == colours_.end()) throw std::runtime_error("no colour '" + name + "' in the palette");
    return it->second;
}

// A few pixels between frames, so that filtering never bleeds one into the next.
constexpr int kSheetGap = 4;

// Placement runs before drawing because the surface needs its final size. With maxWidth 100 and
// frames 60, 30 and 40 wide, all 20 high, the first two land at x 0 and 64; the third would end at
// 138, so it starts a new row at y 24.
void writeSheet(const std::vector<SheetFrame>& frames, const std::filesystem::path& sheet, int maxWidth) {
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const auto& f : frames) {
        // The x > 0 test lets a frame wider than maxWidth take a row of its own, without first
        // opening an empty row above it.
        if (x > 0 && x + f.width > maxWidth) {
            x = 0;
            y += rowHeight + kSheetGap;
            rowHeight = 0;
        }
        at.push_back({x, y});
        // Taken before the gap is added, so the sheet has no empty strip at its right edge.
        width = std::max(width, x + f.width);
        x += f.width + kSheetGap;
        rowHeight = std::max(rowHeight, f.height);
    }
    const int height = y + rowHeight;
    if (width > 2048 || height > 2048) throw std::runtime_error(sheet.string() + ": the frames do not fit one sheet");
    Picture picture(width, height);
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        cairo_t* cr = picture.cr();
        cairo_save(cr);
        cairo_rectangle(cr, at[i].x, at[i].y, f.width, f.height);
        cairo_clip(cr);
        cairo_translate(cr, at[i].x, at[i].y);
        f.draw(cr);
        cairo_restore(cr);
        nlohmann::json frame = {{"name", f.name}, {"rect", {at[i].x, at[i].y, f.width, f.height}}};
        // A frame without fixed edges gets no border entry at all.
        if (f.border != std::array<int, 4>{0, 0, 0, 0}) frame["border"] = f.border;
        list.push_back(frame);
    }
    picture.writePng(sheet.string() + ".png");
    const nlohmann::json description = {{"pixelsPerUnit", 100}, {"pivot", {0.5, 0.5}}, {"frames", list}};
    OutputFile::write(sheet.string() + ".json", description.dump(1) + "\n");
}

namespace paint {

void set(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The circle is scaled only while its path is built. With the matrix restored before the caller
// strokes, the line is equally thick all round. Neither radius may be zero, since cairo rejects a
// matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, or the corner arcs would overlap: 40 by 10 with
    // r 8 is drawn with r 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Runs path three times: for the shade, for the shifted fill and for the outline. The callback
// must therefore add the same path on each call and leave the matrix as it found it.
void shape(cairo_t* cr, const Palette& p, const Rgb& fill, const std::function<void()>& path, bool highlight) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;
    set(cr, fill.shade());
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The fill moved up-left leaves the shade as a crescent on the lower right.
    cairo_save(cr);
    // The shift is 8% of the size but at least 2 units: a shape 100 wide moves by 8, one 10 wide
    // by 2, so small shapes still show some shade.
    cairo_translate(cr, -std::max(2.0, w * 0.08), -std::max(2.0, h * 0.08));
    cairo_new_path(cr);
    path();
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    if (highlight && w > 14 && h > 14) {
        ellipse(cr, x0 + w * 0.3, y0 + h * 0.24, w * 0.14, h * 0.08);
        set(cr, fill.highlight());
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    path();
    set(cr, p.outline());
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The outline is a wider stroke underneath: for w 10 the first pass is 16 wide and the second 10,
// which leaves 3 on each side. The numbers in xy are read as x, y pairs.
void limb(cairo_t* cr, const Palette& p, const Rgb& fill, double w, std::initializer_list<double> xy) {
    auto trace = [&] {
        cairo_new_path(cr);
        bool first = true;
        for (auto it = xy.begin(); it + 1 < xy.end(); it += 2) {
            if (first) cairo_move_to(cr, it[0], it[1]);
            else cairo_line_to(cr, it[0], it[1]);
            first = false;
        }
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace();
    set(cr, p.outline());
    cairo_set_line_width(cr, w + 2 * kOutline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so it is traced again for the second pass.
    trace();
    set(cr, fill);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void text(cairo_t* cr, const Palette& p, const std::string& utf8, double cx, double cy, double size, const Rgb& fill) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_new_path(cr);
    // Centres the inked box, not the advance width. With width 20, x_bearing 2 and cx 50 the
    // origin is 38, and the ink spans 40 to 60.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, utf8.c_str());
    set(cr, p.outline());
    cairo_set_line_width(cr, kOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which then covers the inner half of the line and keeps the letters
    // at full weight.
    cairo_stroke_preserve(cr);
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace paint

Picture::Picture(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo reports failure through the status of the returned surface and not with a null
    // pointer.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {
// Cairo calls this repeatedly with pieces of the PNG; closure is the string that writePng passes
// in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void Picture::writePng(const std::filesystem::path& file) const {
    cairo_surface_flush(surface_);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode " + file.string());
    OutputFile::write(file, bytes);
}

// The rectangle must lie inside the picture, since the pixels are indexed directly. An empty
// rectangle gives 0, as the divisor is at least 1.
double Picture::coverage(int x, int y, int w, int h) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // Rows may be padded, so they are stepped by the stride and not by four times the width.
    const int stride = cairo_image_surface_get_stride(surface_);
    long covered = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            if (data[row * stride + col * 4 + 3] > 0) ++covered;  // ARGB32 little-endian: alpha last
    return double(covered) / double(std::max(1, w * h));
}

}  // namespace contentgen
