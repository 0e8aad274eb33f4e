/*
 * Draws two pictures with cairo and writes them under ui/ in the output directory, the second with
 * a JSON list of its frames. Later shapes paint over earlier ones, so the order of the calls
 * decides what stays visible. The palette is held by reference and must outlive the object. Pen
 * and colour changes sit between cairo_save and cairo_restore so that they don't leak into later
 * shapes.
 */
#include "UiArt.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "OutputFile.h"

namespace contentgen {

void UiArt::build(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    Picture picture(kWidth, kHeight);
    cairo_t* cr = picture.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    const Rgb top = p["night"], bottom = p["indigo"].mix(p["night"], 0.7);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source, so this drops only the local one.
    cairo_pattern_destroy(sky);
    // Faint staves across the screen.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    cairo_set_line_width(cr, 3);
    for (int staff = 0; staff < 4; ++staff)
        for (int k = 0; k < 5; ++k) {
            const double y = 140 + staff * 210 + k * 18;
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, kWidth * 0.3, y - 30, kWidth * 0.7, y + 30, kWidth, y);
        }
    // All twenty curves are stroked as one path, so the faint white stays even where lines touch.
    cairo_stroke(cr);
    cairo_restore(cr);
    // The emblem: four lane-coloured arcs round a drum head.
    const double cx = kWidth / 2.0, cy = kHeight * 0.42, r = 120;
    const char* lanes[4] = {"magenta", "cyan", "lime", "orange"};
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 22 + paint::kOutline * 2);
        paint::set(cr, p.outline());
        // Each arc covers a quarter turn less 0.18 rad at either end, starting clockwise from the
        // top. The 0.36 rad gap is about 43 pixels at radius 120, which leaves room for the round
        // caps.
        const double a0 = -M_PI / 2 + k * M_PI / 2 + 0.18, a1 = a0 + M_PI / 2 - 0.36;
        cairo_arc(cr, cx, cy, r, a0, a1);
        // Keeping the path lets the narrower coloured stroke run along the same arc, leaving
        // kOutline of the dark one showing on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 22);
        paint::set(cr, p[lanes[k]]);
        // This stroke also clears the path. cairo_restore does not, and a leftover point would be
        // joined to the next arc by a line.
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    paint::shape(cr, p, p["cream"], [&] { paint::ellipse(cr, cx, cy, r * 0.62, r * 0.62); });
    paint::shape(cr, p, p["red"], [&] { paint::ellipse(cr, cx, cy + r * 0.05, r * 0.5, r * 0.42); });
    for (double dx : {-0.2, 0.2}) paint::shape(cr, p, p["eye"], [&] { paint::ellipse(cr, cx + dx * r, cy - r * 0.02, 9, 12); });
    cairo_save(cr);
    paint::set(cr, p["mouth"]);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Cairo's y axis points down, so going from 0.2 to just under pi passes through the lowest
    // point and gives a smile.
    cairo_arc(cr, cx, cy + r * 0.12, r * 0.16, 0.2, M_PI - 0.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    paint::text(cr, p, "Đang tải...", cx, cy + r + 90, 44, p["cream"]);
    picture.writePng(out / "ui" / "loading.png");
    tutorial(out);
}

// The tutorial's markers (content/tutorial-hand and tutorial-warning show them), hung under
// the hit line with their tips at the top edge: a hand pointing up at the tile to tap, a
// warning sign under the note to leave alone.
void UiArt::tutorial(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    constexpr int kCell = 160;
    Picture sheet(kCell * 2, kCell);
    cairo_t* cr = sheet.cr();
    // The hand: a fist with the index finger up.
    paint::shape(cr, p, p["skin-light"], [&] { paint::roundedRect(cr, 68, 8, 26, 80, 13); });
    // Drawn after the finger so that the fist covers its lower end, between y 64 and 88.
    paint::shape(cr, p, p["skin-light"], [&] { paint::roundedRect(cr, 40, 64, 84, 84, 26); });
    paint::shape(cr, p, p["white"], [&] { paint::roundedRect(cr, 46, 140, 72, 16, 6); });
    cairo_save(cr);
    paint::set(cr, p["skin-light"].shade());
    cairo_set_line_width(cr, 4);
    for (double y : {92.0, 112.0}) {
        cairo_move_to(cr, 96, y);
        cairo_line_to(cr, 118, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The warning: a yellow triangle with a mark.
    cairo_save(cr);
    // Moves the origin to the second cell, so the sign's coordinates start from 0 like the hand's.
    cairo_translate(cr, kCell, 0);
    paint::shape(cr, p, p["yellow"], [&] {
        cairo_move_to(cr, kCell / 2.0, 10);
        cairo_line_to(cr, kCell - 12, kCell - 18);
        cairo_line_to(cr, 12, kCell - 18);
        cairo_close_path(cr);
    });
    paint::shape(cr, p, p["outline"], [&] { paint::roundedRect(cr, kCell / 2.0 - 7, 52, 14, 50, 7); }, false);
    paint::shape(cr, p, p["outline"], [&] { paint::ellipse(cr, kCell / 2.0, 118, 9, 9); }, false);
    cairo_restore(cr);
    sheet.writePng(out / "ui" / "tutorial.png");
    // The rects must match the cells drawn above: the hand at x 0, the warning at x kCell.
    const nlohmann::json frames = {
        {"pixelsPerUnit", 100},
        {"pivot", {0.5, 1.0}},
        {"frames", nlohmann::json::array({{{"name", "hand"}, {"rect", {0, 0, kCell, kCell}}},
                                          {{"name", "warning"}, {"rect", {kCell, 0, kCell, kCell}}}})}};
    OutputFile::write(out / "ui" / "tutorial.json", frames.dump(1) + "\n");
}

}  // namespace contentgen
