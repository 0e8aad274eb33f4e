/*
 * Draws the pieces of the HUD with cairo and passes them to writeSheet as one sheet. build lists
 * each piece with its name, pixel size, border and drawing callback, then turns the list into
 * sheet frames. The stretchable pieces share slab and the count-in badges share burst, while the
 * rest draw their shapes in place. The callbacks capture locals of build by reference, so they
 * must run before build returns.
 */
#include "HudArt.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace contentgen {

namespace {

struct Frame {
    std::string name;
    // The callbacks repeat the size as literals, so a change to one has to be made in the other.
    int w, h;
    int border;  // 0: drawn whole
    std::function<void(cairo_t*)> draw;
};

// A nine-sliceable slab: flat fill, the shade a band along the bottom, the highlight a line
// along the top, the outline round it. Everything sits within `r` of an edge except the flat
// middle, so stretching keeps the look.
void slab(cairo_t* cr, const Palette& p, double w, double h, double r, Rgb fill, double shadeDepth) {
    // The stroke is centred on the path, so the inset of half its width plus one pixel keeps the
    // outline inside the frame.
    const double m = paint::kOutline / 2 + 1;
    auto path = [&] { paint::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r); };
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    paint::set(cr, fill.shade());
    // Preserving the path lets the clip reuse it; a plain fill would consume it and leave an empty
    // clip that hides what follows.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The same shape moved up by shadeDepth leaves that many pixels of shade showing along the
    // bottom. The clip cuts off what sticks out at the top.
    paint::roundedRect(cr, m, m - shadeDepth, w - 2 * m, h - 2 * m, r);
    paint::set(cr, fill);
    cairo_fill(cr);
    Rgb light = fill.highlight();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    paint::set(cr, light);
    cairo_move_to(cr, r, m + 9);
    cairo_line_to(cr, w - r, m + 9);
    cairo_stroke(cr);
    // The outer half of the outline lies outside the clip, so the clip must go before the stroke.
    // This also lifts any clip set by the caller, until cairo_restore brings it back.
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    path();
    paint::set(cr, p.outline());
    cairo_set_line_width(cr, paint::kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A badge with `points` rays round a disc, for the count-in.
void burst(cairo_t* cr, const Palette& p, double size, int points, const Rgb& fill) {
    // For size 300 the ray tips lie at radius 144 and the notches between them at about 112.
    const double c = size / 2, outer = size / 2 - 6, inner = outer * 0.78;
    paint::shape(cr, p, fill, [&] {
        for (int k = 0; k < 2 * points; ++k) {
            // Even k are tips and odd k notches, starting at the top. Ten points make 20 corners,
            // 18 degrees apart.
            const double a = -M_PI / 2 + k * M_PI / points, rr = k % 2 ? inner : outer;
            if (k == 0) cairo_move_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
            else cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
        }
        cairo_close_path(cr);
    });
    paint::shape(cr, p, p["cream"], [&] { paint::ellipse(cr, c, c, inner * 0.78, inner * 0.78); }, false);
}

}  // namespace

void HudArt::build(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    Rgb strip = p["night"], panel = p["night"].mix(p["indigo"], 0.35), dark = p["charcoal"];
    // These are copies, so setting their alpha leaves the palette entries as they were.
    strip.a = 0.78;
    panel.a = 0.96;
    dark.a = 0.85;
    std::vector<Frame> frames = {
        {"strip", 160, 120, 44, [&](cairo_t* cr) { slab(cr, p, 160, 120, 36, strip, 6); }},
        {"pause", 140, 140, 0,
         [&](cairo_t* cr) {
             paint::shape(cr, p, p["indigo"], [&] { paint::ellipse(cr, 70, 70, 64, 64); });
             for (double x : {50.0, 76.0}) paint::shape(cr, p, p["cream"], [&] { paint::roundedRect(cr, x, 40, 16, 60, 6); }, false);
         }},
        {"panel", 200, 200, 64,
         [&](cairo_t* cr) {
             slab(cr, p, 200, 200, 44, panel, 10);
             // A lane-coloured rule under the top edge, stretched along with it.
             const char* lanes[4] = {"magenta", "cyan", "lime", "orange"};
             for (int k = 0; k < 4; ++k) {
                 cairo_save(cr);
                 // Four pieces of 28 run from x 44 to 156, which stops them a corner radius short
                 // of either side. They lie within the top 64 pixels, so stretching the panel's
                 // height leaves their thickness alone.
                 cairo_rectangle(cr, 44 + k * 28, 26, 28, 8);
                 paint::set(cr, p[lanes[k]]);
                 cairo_fill(cr);
                 cairo_restore(cr);
             }
         }},
        {"button-go", 160, 120, 36, [&](cairo_t* cr) { slab(cr, p, 160, 120, 30, p["magenta"], 10); }},
        {"button-back", 160, 120, 36, [&](cairo_t* cr) { slab(cr, p, 160, 120, 30, p["blue"], 10); }},
        {"button-plain", 160, 120, 36, [&](cairo_t* cr) { slab(cr, p, 160, 120, 30, p["purple"].mix(p["charcoal"], 0.55), 10); }},
        {"button-dark", 160, 120, 36, [&](cairo_t* cr) { slab(cr, p, 160, 120, 30, dark, 8); }},
        {"count1", 300, 300, 0, [&](cairo_t* cr) { burst(cr, p, 300, 10, p["red"]); }},
        {"count2", 300, 300, 0, [&](cairo_t* cr) { burst(cr, p, 300, 10, p["orange"]); }},
        {"count3", 300, 300, 0, [&](cairo_t* cr) { burst(cr, p, 300, 10, p["yellow"]); }},
        {"ready", 560, 300, 0,
         [&](cairo_t* cr) {
             // A ribbon with notched tails behind a rounded plate wide enough for the word.
             for (int side : {-1, 1}) {
                 // The left tail runs from x 6 to 80 and the right one from 554 to 480. The plate
                 // covers 40 to 520 and is drawn later, so it hides their inner ends; the notches
                 // reach in just as far as its edges.
                 const double x0 = 280 + side * 274, x1 = 280 + side * 200;
                 paint::shape(cr, p, p["green"], [&] {
                     cairo_move_to(cr, x1, 100);
                     cairo_line_to(cr, x0, 100);
                     cairo_line_to(cr, x0 - side * 34, 170);
                     cairo_line_to(cr, x0, 240);
                     cairo_line_to(cr, x1, 240);
                     cairo_close_path(cr);
                 }, false);
             }
             paint::shape(cr, p, p["lime"], [&] { paint::roundedRect(cr, 40, 40, 480, 220, 44); });
             paint::shape(cr, p, p["cream"], [&] { paint::roundedRect(cr, 64, 64, 432, 172, 30); }, false);
         }},
        {"health-frame", 120, 46, 22, [&](cairo_t* cr) { slab(cr, p, 120, 46, 20, p["outline"].mix(p["night"], 0.5), 3); }},
        {"health-player", 64, 36, 0,
         [&](cairo_t* cr) {
             // The order matters: the full-height colour goes first and the shade and highlight
             // bands over it. The bands span the whole width, so the bar looks the same when
             // stretched sideways.
             for (auto [y, h, c] : {std::tuple{0.0, 36.0, p["green"]}, std::tuple{26.0, 10.0, p["green"].shade()},
                                    std::tuple{5.0, 6.0, p["green"].highlight()}}) {
                 cairo_rectangle(cr, 0, y, 64, h);
                 paint::set(cr, c);
                 cairo_fill(cr);
             }
         }},
        {"health-opponent", 64, 36, 0,
         [&](cairo_t* cr) {
             for (auto [y, h, c] : {std::tuple{0.0, 36.0, p["red"]}, std::tuple{26.0, 10.0, p["red"].shade()},
                                    std::tuple{5.0, 6.0, p["red"].highlight()}}) {
                 cairo_rectangle(cr, 0, y, 64, h);
                 paint::set(cr, c);
                 cairo_fill(cr);
             }
         }},
        {"handle", 24, 72, 0, [&](cairo_t* cr) { paint::shape(cr, p, p["white"], [&] { paint::roundedRect(cr, 3, 3, 18, 66, 8); }, false); }},
    };

    std::vector<SheetFrame> sheet;
    // The single border value serves all four sides. The copied callbacks still refer to the
    // palette and colours above.
    for (const Frame& f : frames) sheet.push_back({f.name, f.w, f.h, f.draw, {f.border, f.border, f.border, f.border}});
    writeSheet(sheet, out / "ui" / "hud", 1400);
}

}  // namespace contentgen
