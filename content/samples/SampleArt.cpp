// Draws the engine sample's pictures with cairo into a folder: PNGs and the small JSON files
// that describe their nine-slice borders and sheet frames. Deterministic; run by the build.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Each picture function draws on its own in-memory ARGB surface, writes it as a PNG through save
// and, where the picture has metadata, adds a JSON file of the same base name through writeText.
// They share nothing but the output folder path, so their order matters only for which files exist
// after a failure. Success travels back as a bool, and main turns it into the exit code that the
// build sees. Coordinates are pixels with y growing downwards, so positive angles turn clockwise.
constexpr double kPi = 3.14159265358979323846;

// Leaves a closed path on the context and paints nothing, so the caller chooses between fill and
// stroke. The four arcs run clockwise from the top right corner, and cairo joins each to the next
// with a straight edge. Keep r at or below half the shorter side, or the arcs overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, the first arc would be joined by a line to any current point left on
    // the context.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The surface stays the caller's to destroy, whether or not the write succeeds. The folder must
// already exist, since cairo doesn't create it.
bool save(cairo_surface_t* s, const std::string& dir, const char* name) {
    std::string file = dir + "/" + name + ".png";
    if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "sample_art: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool writeText(const std::string& dir, const char* name, const char* text) {
    // Binary mode keeps the line ends as plain \n on every platform. If the file can't be opened,
    // the write does nothing and the result is false.
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out << text;
    return bool(out);
}

// A panel: dark glass with a light rim; 32 px corners that nine-slicing keeps.
bool panel(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
    auto* cr = cairo_create(s);
    // The 2 px inset is half the 4 px rim: the stroke straddles the path and so ends exactly at 0
    // and 96. The corners curve within the outer 2 + 26 = 28 px, inside the 32 px border.
    roundedRect(cr, 2, 2, 92, 92, 26);
    auto* g = cairo_pattern_create_linear(0, 0, 0, 96);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.20, 0.22, 0.36, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.10, 0.11, 0.20, 0.95);
    cairo_set_source(cr, g);
    // Keeps the path, which the rim below strokes; a plain cairo_fill would clear it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.55, 0.75, 1.0, 1);
    cairo_stroke(cr);
    // Drops only this function's reference; the context holds its own while the gradient is its
    // source.
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    bool ok = save(s, dir, "panel");
    cairo_surface_destroy(s);
    // The JSON is written only once the PNG is on disk.
    return ok && writeText(dir, "panel.json", "{\"pixelsPerUnit\": 100, \"border\": [32, 32, 32, 32]}\n");
}

// A button: a bright pill with a darker lower edge.
bool button(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
    auto* cr = cairo_create(s);
    // The dark shape reaches down to y = 94 and the bright face drawn over it stops at 86, which
    // leaves an 8 px lip along the bottom.
    roundedRect(cr, 2, 6, 92, 88, 28);
    cairo_set_source_rgba(cr, 0.55, 0.20, 0.45, 1);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, 92, 84, 28);
    auto* g = cairo_pattern_create_linear(0, 0, 0, 86);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.80);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.30, 0.62);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    bool ok = save(s, dir, "button");
    cairo_surface_destroy(s);
    return ok && writeText(dir, "button.json", "{\"border\": [32, 32, 32, 32]}\n");
}

bool knob(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    auto* cr = cairo_create(s);
    // Radius 28 plus half the 4 px outline gives 30, leaving a 2 px clear margin in the 64 px
    // picture.
    cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.3, 0.6, 1.0);
    cairo_stroke(cr);
    cairo_destroy(cr);
    bool ok = save(s, dir, "knob");
    cairo_surface_destroy(s);
    return ok;
}

bool check(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
    auto* cr = cairo_create(s);
    cairo_set_line_width(cr, 8);
    // Round caps reach 4 px beyond the end points, still well inside the 48 px square.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 9, 25);
    cairo_line_to(cr, 20, 36);
    cairo_line_to(cr, 39, 12);
    cairo_set_source_rgb(cr, 0.3, 1.0, 0.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    bool ok = save(s, dir, "check");
    cairo_surface_destroy(s);
    return ok;
}

// Four arrows, one per lane, in one sheet: left, down, up, right.
bool notes(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 128);
    auto* cr = cairo_create(s);
    const double colours[4][3] = {{0.76, 0.29, 0.60}, {0.0, 1.0, 1.0}, {0.07, 0.98, 0.02}, {0.98, 0.22, 0.25}};
    // Colours, turns and the frame names in the JSON share one index order; change them together.
    const double turns[4] = {kPi, kPi / 2, -kPi / 2, 0};  // the arrow's point, screen angles
    for (int i = 0; i < 4; ++i) {
        // Save and restore confine the move and turn to one arrow; otherwise each would add to the
        // last.
        cairo_save(cr);
        // Cell centres fall at x = 64, 192, 320 and 448, matching the 128 px frames in the JSON.
        cairo_translate(cr, 64 + 128 * i, 64);
        cairo_rotate(cr, turns[i]);
        // The arrow is modelled pointing right around the origin. Its tip at 50 plus half the 6 px
        // outline reaches about 53, short of the 64 px half cell, so no turn spills into a
        // neighbouring frame.
        cairo_move_to(cr, 50, 0);
        cairo_line_to(cr, 4, -46);
        cairo_line_to(cr, 4, -20);
        cairo_line_to(cr, -46, -20);
        cairo_line_to(cr, -46, 20);
        cairo_line_to(cr, 4, 20);
        cairo_line_to(cr, 4, 46);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    bool ok = save(s, dir, "notes");
    cairo_surface_destroy(s);
    return ok && writeText(dir, "notes.json",
                           "{\"pixelsPerUnit\": 128, \"pivot\": [0.5, 0.5], \"frames\": [\n"
                           "  {\"name\": \"left\", \"rect\": [0, 0, 128, 128]},\n"
                           "  {\"name\": \"down\", \"rect\": [128, 0, 128, 128]},\n"
                           "  {\"name\": \"up\", \"rect\": [256, 0, 128, 128]},\n"
                           "  {\"name\": \"right\", \"rect\": [384, 0, 128, 128]}\n]}\n");
}

// A round singer stand-in: a disc with rings and a face.
bool singer(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    auto* cr = cairo_create(s);
    // The inner circle sits up and left of the disc's centre, which places the highlight there.
    // The outer radius of 124 covers the whole 120 px disc.
    auto* g = cairo_pattern_create_radial(100, 90, 10, 128, 128, 124);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.60, 0.25);
    cairo_arc(cr, 128, 128, 120, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.15, 0.1, 0.1);
    cairo_arc(cr, 92, 110, 14, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, 164, 110, 14, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y downwards, angles from 0.2 to 0.8 pi pass through the bottom of the circle, so the
    // arc curves as a smile.
    cairo_arc(cr, 128, 150, 44, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
    cairo_destroy(cr);
    bool ok = save(s, dir, "singer");
    cairo_surface_destroy(s);
    return ok && writeText(dir, "singer.json", "{\"pixelsPerUnit\": 128, \"pivot\": [0.5, 0]}\n");
}

// The stage floor: a soft vertical gradient, stretched over the world's background.
bool stage(const std::string& dir) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 64);
    auto* cr = cairo_create(s);
    auto* g = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.03, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.25, 0.10, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.20, 0.30);
    cairo_set_source(cr, g);
    // Paint covers the whole surface and needs no path.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    bool ok = save(s, dir, "stage");
    cairo_surface_destroy(s);
    return ok && writeText(dir, "stage.json", "{\"pixelsPerUnit\": 8}\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_art OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    // The chain stops at the first failure: later pictures aren't drawn, while files already
    // written stay in the folder.
    bool ok = panel(dir) && button(dir) && knob(dir) && check(dir) && notes(dir) && singer(dir) && stage(dir);
    return ok ? 0 : 1;
}
