/*
 * Paints the shared shapes of the menu pictures with cairo onto a context the caller owns, in the
 * caller's coordinates. The box shapes build up in layers, from fill through shade and highlight
 * to the dark outline, and since cairo_fill and cairo_stroke consume the path, each layer lays its
 * path again. Helpers wrap their changes of colour, width, clip or transform in cairo_save and
 * cairo_restore, but the path is not part of that saved state. The weapons are drawn in fixed
 * coordinates of a 256 px square and are chosen by name at the end.
 */
#include "MenuDrawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::menu {

namespace {
// Strokes the current path and uses it up, so the caller lays the path just before each call.
// Colour, line width and join stay set on the context afterwards; the box shapes undo that with
// their own cairo_restore.
void outline(cairo_t* cr, const Palette& p) {
    paint::set(cr, p.outline());
    cairo_set_line_width(cr, paint::kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The path starts at the bottom left corner. cairo_arc first draws a straight line from the
// current point to its own start, which is where the left side and the top edge come from. The two
// arcs meet without crossing only while w is at least 2 * r.
void tabPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    h -= 2;  // the bottom edge's outline inside the frame
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

// Both users measure text with this face, so changing it changes how far lettering shrinks a text
// as well as the glyphs bigLetter draws. The font stays on the context until the caller restores
// it.
void fontOf(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
}  // namespace

// The whole shape is filled with the shade first, then covered by the fill in a shape `lip` px
// shorter. What is left showing at the bottom is the lip.
void slab(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, double lip) {
    cairo_save(cr);
    paint::roundedRect(cr, x, y, w, h, r);
    paint::set(cr, fill.shade());
    cairo_fill(cr);
    paint::roundedRect(cr, x, y, w, h - lip, r);
    paint::set(cr, fill);
    cairo_fill(cr);
    // The bar is a tenth of the height, held between 5 and 10 px: h = 80 gives 8, h = 30 gives 5,
    // h = 200 gives 10. The inset on both sides takes 1.5 * r, so w has to be larger than that for
    // the bar to have any width.
    const double inset = r * 0.75, bar = std::clamp(h * 0.1, 5.0, 10.0);
    paint::roundedRect(cr, x + inset, y + 7, w - 2 * inset, bar, bar / 2);
    paint::set(cr, fill.highlight());
    cairo_fill(cr);
    paint::roundedRect(cr, x, y, w, h, r);
    outline(cr, p);
    cairo_restore(cr);
}

// The light line runs 6 px inside the edge, and its corner radius is 6 smaller so both curves keep
// the same centre: r = 24 gives 18, while r = 5 stops at the floor of 2. The opacity is fixed at
// 0.75, whatever alpha rimColour carries.
void rim(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& rimColour) {
    cairo_save(cr);
    paint::roundedRect(cr, x + 6, y + 6, w - 12, h - 12, std::max(2.0, r - 6));
    cairo_set_source_rgba(cr, rimColour.r, rimColour.g, rimColour.b, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    paint::roundedRect(cr, x, y, w, h, r);
    outline(cr, p);
    cairo_restore(cr);
}

// Only the fill takes `alpha`, in place of the alpha in `fill`. The rim and outline are drawn
// afterwards by rim, so they keep their strength on a see-through card.
void card(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, const Rgb& rimColour,
          double alpha) {
    cairo_save(cr);
    paint::roundedRect(cr, x, y, w, h, r);
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    rim(cr, p, x, y, w, h, r, rimColour);
}

// The highlight or shadow goes on between fill and outline, so the outline covers its edges. The
// shadow is a plain rectangle, which fits inside the tab because the lower corners are square.
void tab(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, const Rgb& fill, bool on) {
    cairo_save(cr);
    tabPath(cr, x, y, w, h, r);
    paint::set(cr, fill);
    cairo_fill(cr);
    if (on) {
        paint::roundedRect(cr, x + r * 0.75, y + 8, w - 1.5 * r, 9, 4.5);
        paint::set(cr, fill.highlight());
        cairo_fill(cr);
    } else {
        // A resting tab sits back: its lower part in shadow.
        cairo_rectangle(cr, x, y + h - 16, w, 14);
        // The band spans h - 16 to h - 2, ending exactly on the bottom edge that tabPath lifts by
        // 2.
        paint::set(cr, fill.shade());
        cairo_fill(cr);
    }
    tabPath(cr, x, y, w, h, r);
    outline(cr, p);
    cairo_restore(cr);
}

// The outer and inner rectangles go into one path, and the even-odd rule leaves the inner one
// empty. With the winding rule the middle could be filled too, hiding whatever lies beneath.
void frame(cairo_t* cr, const Palette& p, double x, double y, double w, double h, double r, double thickness, const Rgb& fill) {
    // The hole's radius follows the outer curve at distance t, with a floor of 4: r = 40 and t =
    // 24 give 16.
    const double t = thickness, ri = std::max(4.0, r - t);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint::roundedRect(cr, x, y, w, h, r);
    paint::roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, ri);
    paint::set(cr, fill);
    cairo_fill(cr);
    // Shade on the inner edge, highlight along the outer one.
    paint::roundedRect(cr, x + t - 2, y + t - 2, w - 2 * t + 4, h - 2 * t + 4, ri + 2);
    // This path lies 2 px outside the hole and the stroke is 4 wide, so the shade covers the 4 px
    // of frame next to the hole and none of the hole itself.
    paint::set(cr, fill.shade());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    paint::roundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
    paint::set(cr, fill.highlight());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    paint::roundedRect(cr, x, y, w, h, r);
    outline(cr, p);
    paint::roundedRect(cr, x + t, y + t, w - 2 * t, h - 2 * t, ri);
    outline(cr, p);
    cairo_restore(cr);
    // A frame thinner than 16 px gets no studs.
    if (t < 16) return;
    // Puts each stud on the corner's diagonal, midway between the outer and inner curves. The
    // curve's centre is r in from both sides and the middle of the band has radius r - t / 2, so r
    // = 40 and t = 24 give 40 - 28 * 0.707, about 20.2 px in from each side.
    const double centre = r - (r - t / 2) * std::sqrt(0.5);
    for (double sx : {x + centre, x + w - centre})
        for (double sy : {y + centre, y + h - centre})
            paint::shape(cr, p, fill.highlight(), [&] { paint::ellipse(cr, sx, sy, t * 0.28, t * 0.28); }, false);
}

// Measures the text at the wanted size inside its own save and restore, then hands the final size
// to paint::text. Text that already fits is never enlarged.
void lettering(cairo_t* cr, const Palette& p, const std::string& utf8, double cx, double cy, double size, double maxWidth,
               const Rgb& fill) {
    cairo_save(cr);
    fontOf(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_restore(cr);
    // Width grows in step with font size, so one scaling is enough: 250 px measured at size 50
    // with room for 200 gives size 40. An empty text measures 0 and skips the division.
    if (ext.width > maxWidth) size *= maxWidth / ext.width;
    paint::text(cr, p, utf8, cx, cy, size, fill);
}

void bigLetter(cairo_t* cr, const Palette& p, const std::string& utf8, double size, const Rgb& fill) {
    cairo_save(cr);
    fontOf(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // The bearings are the offset from the pen to the ink, so subtracting them centres the visible
    // ink and not the advance box. With a width of 60 and a bearing of 4 the pen starts at -34 and
    // the ink runs from -30 to 30.
    const double mx = -ext.width / 2 - ext.x_bearing, my = -ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, mx, my);
    cairo_text_path(cr, utf8.c_str());
    // The outline is kept as a copy because it is laid down again thirteen times. The copy belongs
    // to this function and has to be freed with cairo_path_destroy.
    cairo_path_t* glyph = cairo_copy_path(cr);
    cairo_new_path(cr);
    // The extrusion: the letter pushed down-right in the outline colour.
    for (int k = 12; k >= 1; --k) {
        // The translation is undone after each copy, but the copies pile up in the one current
        // path, so a single fill paints them all. The farthest lies 6 px right and 12 px down.
        cairo_save(cr);
        cairo_translate(cr, k * 0.5, k);
        cairo_append_path(cr, glyph);
        cairo_restore(cr);
    }
    paint::set(cr, p.outline());
    cairo_fill(cr);
    cairo_append_path(cr, glyph);
    paint::set(cr, p.outline());
    // Half of a stroke falls inside the letter, where the fill then covers it. That leaves
    // kOutline + 1 px showing around the outside.
    cairo_set_line_width(cr, 2 * paint::kOutline + 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    paint::set(cr, fill);
    cairo_fill_preserve(cr);
    // From here on drawing is cut to the letter, so plain rectangles can serve as shade and
    // highlight. The clip also empties the path, and lasts until the restore at the end.
    cairo_clip(cr);
    // The bands are fractions of the ink height: for a letter 100 px tall the shade starts 66 px
    // down and the highlight covers 8 to 20 px. Both reach `size` px to either side of the origin,
    // so wider ink would stay flat beyond that.
    const double top = -ext.height / 2, height = ext.height;
    cairo_rectangle(cr, -size, top + height * 0.66, 2 * size, height);
    paint::set(cr, fill.shade());
    cairo_fill(cr);
    cairo_rectangle(cr, -size, top + height * 0.08, 2 * size, height * 0.12);
    paint::set(cr, fill.highlight());
    cairo_fill(cr);
    cairo_path_destroy(glyph);
    cairo_restore(cr);
}

void shine(cairo_t* cr, double cx, double cy, double radius, const Rgb& colour) {
    cairo_save(cr);
    constexpr int kRays = 12;
    for (int k = 0; k < kRays; ++k) {
        // The rays are 30 degrees apart and each opens 6.75 degrees to either side of its middle,
        // so a 13.5 degree ray alternates with a 16.5 degree gap.
        const double a = 2 * M_PI * k / kRays, half = M_PI / kRays * 0.45;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, radius, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // A disc with the same fade lies over the rays, which makes the core brighter and hides the
    // gaps near the centre.
    cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * M_PI);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context holds its own reference to a pattern it uses as source, so this only gives up
    // the one from creation.
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

void twinkle(cairo_t* cr, double cx, double cy, double size, const Rgb& colour) {
    cairo_save(cr);
    for (int k = 0; k < 8; ++k) {
        // Eight corners 45 degrees apart, starting straight up: even ones reach `size`, odd ones
        // only 0.22 of it, which pinches the sides between the four points.
        const double a = M_PI / 4 * k - M_PI / 2, r = k % 2 ? size * 0.22 : size;
        if (k == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    paint::set(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

// All measures are shares of `size`. At size 100 a pair has its stems 50 apart, the first at cx -
// 17, running from cy + 32 up to cy - 46. The heads are painted last so they cover the feet of the
// stems.
void note(cairo_t* cr, const Palette& p, double cx, double cy, double size, const Rgb& fill, bool pair) {
    const double rx = size * 0.2, ry = size * 0.15, stem = size * 0.09;
    const double spread = pair ? size * 0.5 : 0;
    const double x0 = cx - spread / 2 - size * 0.08, headY = cy + size * 0.32, topY = cy - size * 0.46;
    const double stemX0 = x0 + rx * 0.8, stemX1 = stemX0 + spread;
    paint::limb(cr, p, fill, stem, {stemX0, headY, stemX0, topY});
    if (pair) {
        // The second stem sits 0.06 * size higher at both ends, and the beam and second head use
        // the same rise. Changing one alone would pull the note apart.
        paint::limb(cr, p, fill, stem, {stemX1, headY - size * 0.06, stemX1, topY - size * 0.06});
        paint::limb(cr, p, fill, stem * 1.6, {stemX0, topY, stemX1, topY - size * 0.06});
    } else {
        paint::limb(cr, p, fill, stem, {stemX0, topY, stemX0 + size * 0.2, topY + size * 0.2, stemX0 + size * 0.16, topY + size * 0.38});
    }
    for (int k = 0; k < (pair ? 2 : 1); ++k) {
        const double hx = x0 + k * spread, hy = headY - k * size * 0.06;
        paint::shape(cr, p, fill, [&] {
            cairo_save(cr);
            // The tilt is undone before paint::shape paints. The ellipse keeps it, because cairo
            // transforms points as they are added to the path.
            cairo_translate(cr, hx, hy);
            cairo_rotate(cr, -0.35);
            paint::ellipse(cr, 0, 0, rx, ry);
            cairo_restore(cr);
        });
    }
}

// ---- weapons ---------------------------------------------------------------------------------

namespace {
// Grip and collar lie on the line of the shaft and are wider, 22 against 18, so they read as
// sleeves around it. The head comes after them and hides the shaft's end.
void drumstick(cairo_t* cr, const Palette& p) {
    paint::limb(cr, p, p["tea"], 18, {50, 216, 168, 88});
    paint::limb(cr, p, p["brown"], 22, {56, 209, 76, 187});
    paint::limb(cr, p, p["gold"], 22, {150, 108, 158, 99});
    paint::shape(cr, p, p["red"], [&] { paint::ellipse(cr, 184, 70, 38, 36); });
    cairo_save(cr);
    paint::set(cr, p["red"].shade());
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, 184, 70, 24, 0.3, 2.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void mic(cairo_t* cr, const Palette& p) {
    paint::limb(cr, p, p["gold"].shade(), 30, {62, 210, 130, 142});
    paint::limb(cr, p, p["gold"], 24, {62, 210, 130, 142});
    paint::limb(cr, p, p["charcoal"], 14, {104, 156, 124, 136});
    const double cx = 164, cy = 100, r = 50;
    paint::shape(cr, p, p["gold"], [&] { paint::ellipse(cr, cx, cy, r, r); });
    cairo_save(cr);
    // The clip is 6 px smaller than the ball, which keeps the mesh lines off its rim.
    paint::ellipse(cr, cx, cy, r - 6, r - 6);
    cairo_clip(cr);
    paint::set(cr, p["gold"].shade());
    cairo_set_line_width(cr, 3);
    // Eleven diagonals each way, 14 px apart, with middles from 70 px left to 70 px right of the
    // centre. They collect in one path and are stroked together.
    for (int k = -5; k <= 5; ++k) {
        cairo_move_to(cr, cx + k * 14 - 60, cy - 60);
        cairo_line_to(cr, cx + k * 14 + 60, cy + 60);
        cairo_move_to(cr, cx + k * 14 + 60, cy - 60);
        cairo_line_to(cr, cx + k * 14 - 60, cy + 60);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    paint::shape(cr, p, p["white"], [&] { paint::ellipse(cr, cx - 18, cy - 20, 10, 7); }, false);
}

void fan(cairo_t* cr, const Palette& p) {
    const double px = 128, py = 214, inner = 44, outer = 156;
    constexpr int kFolds = 8;
    // The fan opens 0.92 radians to each side of straight up, about 105 degrees in all, so each of
    // the eight folds takes about 13.
    const double a0 = -M_PI / 2 - 0.92, a1 = -M_PI / 2 + 0.92;
    for (int k = 0; k < kFolds; ++k) {
        const double s = a0 + (a1 - a0) * k / kFolds, e = a0 + (a1 - a0) * (k + 1) / kFolds;
        cairo_new_path(cr);
        cairo_arc(cr, px, py, outer, s, e);
        // The inner arc runs backwards so that the path goes once around the ring segment and does
        // not cross itself.
        cairo_arc_negative(cr, px, py, inner, e, s);
        cairo_close_path(cr);
        paint::set(cr, k % 2 ? p["cream"] : p["pink"]);
        cairo_fill(cr);
    }
    cairo_save(cr);
    paint::set(cr, p["red"]);
    cairo_set_line_width(cr, 12);
    cairo_arc(cr, px, py, outer - 20, a0 + 0.02, a1 - 0.02);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Counts up to and including kFolds: eight folds have nine edges, and each gets a rib. The
    // ribs all start at the pivot, where the gold pin later covers their ends.
    for (int k = 0; k <= kFolds; ++k) {
        const double a = a0 + (a1 - a0) * k / kFolds;
        paint::limb(cr, p, p["brown"], 5, {px, py, px + (outer - 4) * std::cos(a), py + (outer - 4) * std::sin(a)});
    }
    cairo_new_path(cr);
    cairo_arc(cr, px, py, outer, a0, a1);
    cairo_arc_negative(cr, px, py, inner, a1, a0);
    cairo_close_path(cr);
    outline(cr, p);
    paint::shape(cr, p, p["gold"], [&] { paint::ellipse(cr, px, py, 12, 12); }, false);
}

void guitar(cairo_t* cr, const Palette& p) {
    cairo_save(cr);
    // The guitar is drawn upright around its own origin, then shrunk and leaned about 41 degrees
    // to the right. The top of the headstock at (0, -212) lands near (227, 26), still inside the
    // square. The scale applies to line widths too, so the 2 px frets come out about 1.5 px.
    cairo_translate(cr, 124, 144);
    cairo_rotate(cr, 0.72);
    cairo_scale(cr, 0.74, 0.74);
    // The neck goes first and reaches down to -30, past the notch of the body at -46, so the body
    // hides its lower end.
    paint::limb(cr, p, p["brown"], 20, {0, -30, 0, -170});
    for (int fret = 0; fret < 6; ++fret) {
        cairo_save(cr);
        paint::set(cr, p["steel"]);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, -9, -60 - fret * 18);
        cairo_line_to(cr, 9, -60 - fret * 18);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    paint::shape(cr, p, p["charcoal"], [&] { paint::roundedRect(cr, -16, -212, 32, 46, 8); }, false);
    paint::shape(cr, p, p["red"], [&] {
        cairo_move_to(cr, 0, -46);
        cairo_curve_to(cr, 26, -78, 70, -62, 56, -22);
        cairo_curve_to(cr, 50, 0, 86, 18, 76, 58);
        cairo_curve_to(cr, 64, 98, -64, 98, -76, 58);
        cairo_curve_to(cr, -86, 18, -50, 0, -56, -22);
        cairo_curve_to(cr, -66, -78, -26, -70, 0, -46);
        cairo_close_path(cr);
    });
    paint::shape(cr, p, p["white"], [&] { paint::roundedRect(cr, -30, -8, 60, 14, 4); }, false);
    paint::shape(cr, p, p["charcoal"], [&] { paint::roundedRect(cr, -26, -4, 52, 7, 3); }, false);
    paint::shape(cr, p, p["charcoal"], [&] { paint::roundedRect(cr, -26, 22, 52, 10, 3); }, false);
    paint::shape(cr, p, p["steel"], [&] { paint::roundedRect(cr, -20, 52, 40, 10, 3); }, false);
    for (double kx : {40.0, 52.0})
        paint::shape(cr, p, p["gold"], [&] { paint::ellipse(cr, kx, 58 - (kx - 40), 6, 6); }, false);
    cairo_save(cr);
    paint::set(cr, p["cream"]);
    cairo_set_line_width(cr, 1.6);
    for (double sx : {-5.0, 0.0, 5.0}) {
        // The strings are drawn last, over neck, body and pickups, from the headstock down to the
        // bridge.
        cairo_move_to(cr, sx, -200);
        cairo_line_to(cr, sx, 56);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void popsicle(cairo_t* cr, const Palette& p) {
    // The stick starts 20 px above the lower end of the ice, which is painted over it, so no gap
    // shows between them.
    paint::shape(cr, p, p["tea"], [&] { paint::roundedRect(cr, 114, 168, 28, 78, 14); });
    paint::shape(cr, p, p["pink"], [&] { paint::roundedRect(cr, 72, 18, 112, 170, 50); });
    // A chocolate dip with drips over the top half.
    paint::shape(cr, p, p["brown"], [&] {
        cairo_move_to(cr, 72, 100);
        cairo_line_to(cr, 72, 68);
        // The dip's upper corners use the radius and centres of the ice's own corners, so the two
        // edges coincide. From the right side the curves then run back leftwards as drips.
        cairo_arc(cr, 122, 68, 50, M_PI, 3 * M_PI / 2);
        cairo_line_to(cr, 134, 18);
        cairo_arc(cr, 134, 68, 50, -M_PI / 2, 0);
        cairo_line_to(cr, 184, 96);
        cairo_curve_to(cr, 184, 120, 164, 120, 164, 100);
        cairo_curve_to(cr, 164, 92, 150, 92, 150, 104);
        cairo_curve_to(cr, 150, 136, 126, 136, 126, 104);
        cairo_curve_to(cr, 126, 94, 110, 94, 110, 102);
        cairo_curve_to(cr, 110, 118, 90, 118, 90, 104);
        cairo_curve_to(cr, 90, 96, 72, 96, 72, 100);
        cairo_close_path(cr);
    });
    const char* sprinkles[4] = {"yellow", "cyan", "lime", "white"};
    for (int k = 0; k < 8; ++k) {
        // The remainders scatter the sprinkles without a random source, so the picture is the same
        // on every run. k = 3 gives x = 92 + 111 % 76 = 127 and y = 44 + 69 % 44 = 69.
        const double x = 92 + (k * 37) % 76, y = 44 + (k * 23) % 44, a = k * 0.9;
        cairo_save(cr);
        paint::set(cr, p[sprinkles[k % 4]]);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x - 5 * std::cos(a), y - 5 * std::sin(a));
        cairo_line_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}
}  // namespace

// The name has to match exactly, and an unknown one stops the run with an error instead of leaving
// an empty picture. Each kind paints at fixed coordinates, so the caller sets any offset or scale
// beforehand.
void weapon(cairo_t* cr, const Palette& p, const std::string& kind) {
    if (kind == "drumstick") drumstick(cr, p);
    else if (kind == "mic") mic(cr, p);
    else if (kind == "fan") fan(cr, p);
    else if (kind == "guitar") guitar(cr, p);
    else if (kind == "popsicle") popsicle(cr, p);
    else throw std::runtime_error("no weapon kind '" + kind + "'");
}

}  // namespace contentgen::menu
