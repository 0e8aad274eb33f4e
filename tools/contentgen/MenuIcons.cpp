// The icons of ui/icons: bold shapes in one or two colours with thick strokes, so each still
// reads at 48 px.
#include <cmath>

#include "MenuArt.h"
#include "MenuDrawing.h"

namespace contentgen {

namespace {
// Most icons use literal coordinates within this 128 px square, and only some work from kC.
// Changing the size alone would therefore move some parts and leave others where they are.
constexpr int kIcon = 128;
constexpr double kC = kIcon / 2.0;

// Two mirrored curves run from the lower tip to the notch and back. The tip is 0.9 * s below cy
// and the notch 0.42 * s above it: cy = 66 and s = 48 put them at about 109 and 46.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 1.05, cy - s * 1.0, cx, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.0, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Ten corners 36 degrees apart, starting straight up, alternate between r and 0.45 * r. For r = 58
// the inner corners lie 26.1 from the centre.
void starPath(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? r * 0.45 : r;
        if (k == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// `dir` multiplies only the x offsets, so left is an exact mirror of right: the tip falls at x =
// 108 for 1 and at x = 20 for -1.
void arrowPath(cairo_t* cr, double dir) {
    // A chunky arrow pointing right (dir 1) or left (dir -1).
    const double pts[7][2] = {{-40, -14}, {4, -14}, {4, -38}, {44, 0}, {4, 38}, {4, 14}, {-40, 14}};
    for (int k = 0; k < 7; ++k) {
        const double x = kC + dir * pts[k][0], y = kC + pts[k][1];
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// These points are absolute positions in the icon square, not offsets from its centre.
void boltPath(cairo_t* cr) {
    const double pts[7][2] = {{74, 10}, {30, 72}, {60, 72}, {46, 118}, {98, 50}, {68, 50}, {86, 10}};
    for (int k = 0; k < 7; ++k) {
        if (k == 0) cairo_move_to(cr, pts[k][0], pts[k][1]);
        else cairo_line_to(cr, pts[k][0], pts[k][1]);
    }
    cairo_close_path(cr);
}

// Shared by the on and off icons of the music switch, so the notes keep their place when it
// changes.
void notes(cairo_t* cr, const Palette& p, const Rgb& fill) { menu::note(cr, p, kC + 4, kC + 2, 96, fill, true); }
}  // namespace

// Collects a name and a drawing function for each icon, then writes them all as one sheet with the
// last call. The functions hold references to locals of this method, so they must not be kept past
// its return. Parts within an icon are painted back to front, and the order of the calls decides
// what overlaps.
void MenuArt::iconSheet(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    std::vector<SheetFrame> frames;
    auto icon = [&](const std::string& name, std::function<void(cairo_t*)> draw) { frames.push_back({name, kIcon, kIcon, std::move(draw)}); };

    icon("play", [&](cairo_t* cr) {
        paint::shape(cr, p, p["green"], [&] {
            cairo_move_to(cr, 36, 18);
            cairo_line_to(cr, 108, 64);
            cairo_line_to(cr, 36, 110);
            cairo_close_path(cr);
        });
    });
    icon("settings", [&](cairo_t* cr) {
        // With the even-odd rule the circle added at the end of the gear's path becomes its hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint::shape(cr, p, p["steel"], [&] {
            constexpr int kTeeth = 8;
            for (int k = 0; k < kTeeth * 4; ++k) {
                // Each tooth takes four corners, two at radius 54 and two at 40, from the integer
                // division k / 2. The half step back centres the first tooth on angle 0: k = 0 and
                // k = 1 lie 5.6 degrees to either side of it.
                const double a = 2 * M_PI * (k - 0.5) / (kTeeth * 4), r = (k / 2) % 2 ? 40 : 54;
                if (k == 0) cairo_move_to(cr, kC + r * std::cos(a), kC + r * std::sin(a));
                else cairo_line_to(cr, kC + r * std::cos(a), kC + r * std::sin(a));
            }
            cairo_close_path(cr);
            paint::ellipse(cr, kC, kC, 17, 17);
        });
    });
    icon("home", [&](cairo_t* cr) {
        paint::shape(cr, p, p["cream"], [&] { cairo_rectangle(cr, 30, 60, 68, 54); });
        paint::shape(cr, p, p["brown"], [&] { paint::roundedRect(cr, 54, 78, 20, 36, 6); }, false);
        // The roof comes last and reaches down to 64, over the top edge of the walls at 60.
        paint::shape(cr, p, p["red"], [&] {
            cairo_move_to(cr, kC, 12);
            cairo_line_to(cr, 118, 64);
            cairo_line_to(cr, 10, 64);
            cairo_close_path(cr);
        });
    });
    icon("back", [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        // The arc runs from the top, around the right side, to the bottom, and the line carries it
        // on to the left. It starts at y = 38, the height of the arrowhead's tip, so shaft and
        // head line up.
        cairo_arc(cr, 66, 72, 34, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 40, 106);
        paint::set(cr, p.outline());
        cairo_set_line_width(cr, 20 + 2 * paint::kOutline);
        // The same path is stroked twice: the wide dark stroke leaves kOutline px showing on each
        // side of the narrower coloured one. The first stroke has to preserve the path for the
        // second.
        cairo_stroke_preserve(cr);
        paint::set(cr, p["cyan"]);
        cairo_set_line_width(cr, 20);
        cairo_stroke(cr);
        cairo_restore(cr);
        paint::shape(cr, p, p["cyan"], [&] {
            cairo_move_to(cr, 10, 38);
            cairo_line_to(cr, 56, 10);
            cairo_line_to(cr, 56, 66);
            cairo_close_path(cr);
        });
    });
    icon("close", [&](cairo_t* cr) {
        paint::limb(cr, p, p["red"], 24, {30, 30, 98, 98});
        paint::limb(cr, p, p["red"], 24, {98, 30, 30, 98});
    });
    icon("search", [&](cairo_t* cr) {
        // The handle starts under the ring, which is painted over it and hides the joint.
        paint::limb(cr, p, p["brown"], 18, {80, 80, 112, 112});
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint::shape(cr, p, p["steel"], [&] {
            paint::ellipse(cr, 54, 54, 40, 40);
            paint::ellipse(cr, 54, 54, 26, 26);
        });
        // Back to the winding rule once the ring's hole is cut. The glass has radius 24 against
        // the hole's 26, so it sits just inside the ring.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        paint::shape(cr, p, p["cyan"].mix(p["white"], 0.4), [&] { paint::ellipse(cr, 54, 54, 24, 24); });
    });
    icon("heart-on", [&](cairo_t* cr) { paint::shape(cr, p, p["red"], [&] { heartPath(cr, kC, 66, 48); }); });
    // Uses the same path and size as the lit heart, so the icon does not jump when its state
    // changes. The two stars are paired in the same way.
    icon("heart-off", [&](cairo_t* cr) { paint::shape(cr, p, p["charcoal"].mix(p["steel"], 0.55), [&] { heartPath(cr, kC, 66, 48); }, false); });
    icon("lock", [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_new_path(cr);
        // The end angle is less than the start, so cairo adds a full turn to it and the arc sweeps
        // over the top half. Its flat ends stop at y = 56, behind the body that begins at 54 and
        // is painted later.
        cairo_arc(cr, kC, 56, 26, M_PI, 0);
        paint::set(cr, p.outline());
        cairo_set_line_width(cr, 14 + 2 * paint::kOutline);
        cairo_stroke_preserve(cr);
        paint::set(cr, p["steel"]);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_restore(cr);
        paint::shape(cr, p, p["gold"], [&] { paint::roundedRect(cr, 22, 54, 84, 64, 14); });
        paint::shape(cr, p, p["outline"], [&] {
            paint::ellipse(cr, kC, 80, 9, 9);
            cairo_rectangle(cr, kC - 4, 82, 8, 20);
        }, false);
    });
    icon("ad", [&](cairo_t* cr) {
        paint::shape(cr, p, p["blue"], [&] { paint::roundedRect(cr, 10, 24, 108, 80, 16); });
        paint::shape(cr, p, p["white"], [&] {
            cairo_move_to(cr, 52, 44);
            cairo_line_to(cr, 84, 64);
            cairo_line_to(cr, 52, 84);
            cairo_close_path(cr);
        }, false);
        paint::shape(cr, p, p["charcoal"], [&] { paint::roundedRect(cr, 46, 104, 36, 12, 4); }, false);
    });
    icon("coin", [&](cairo_t* cr) {
        paint::shape(cr, p, p["gold"], [&] { paint::ellipse(cr, kC, kC, 54, 54); });
        cairo_save(cr);
        paint::set(cr, p["gold"].shade());
        cairo_set_line_width(cr, 5);
        // The engraved ring lies 14 px inside the coin's edge and leaves the middle free for the
        // note.
        cairo_arc(cr, kC, kC, 40, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_restore(cr);
        menu::note(cr, p, kC, kC + 2, 56, p["orange"], false);
    });
    icon("star-on", [&](cairo_t* cr) { paint::shape(cr, p, p["gold"], [&] { starPath(cr, kC, 68, 58); }); });
    icon("star-off", [&](cairo_t* cr) { paint::shape(cr, p, p["charcoal"].mix(p["steel"], 0.55), [&] { starPath(cr, kC, 68, 58); }, false); });
    icon("arrow-left", [&](cairo_t* cr) { paint::shape(cr, p, p["yellow"], [&] { arrowPath(cr, -1); }); });
    icon("arrow-right", [&](cairo_t* cr) { paint::shape(cr, p, p["yellow"], [&] { arrowPath(cr, 1); }); });
    icon("boost-health", [&](cairo_t* cr) {
        paint::shape(cr, p, p["red"], [&] { heartPath(cr, kC, 64, 50); });
        // The two bars cross at (64, 62), the midpoint of both.
        paint::limb(cr, p, p["white"], 12, {kC, 42, kC, 82});
        paint::limb(cr, p, p["white"], 12, {kC - 20, 62, kC + 20, 62});
    });
    icon("boost-slow", [&](cairo_t* cr) {
        // A turtle: slow notes.
        for (double lx : {38.0, 90.0}) paint::shape(cr, p, p["lime"], [&] { paint::roundedRect(cr, lx - 10, 76, 20, 30, 9); }, false);
        // Legs and head are painted before the shell, which covers their inner parts. The shell
        // ends at y = 86 and the feet reach 106, so 20 px of them show.
        paint::shape(cr, p, p["lime"], [&] { paint::ellipse(cr, 108, 74, 16, 14); });
        paint::shape(cr, p, p["green"], [&] {
            cairo_move_to(cr, 12, 86);
            cairo_curve_to(cr, 12, 20, 116, 20, 116, 86);
            cairo_close_path(cr);
        });
        cairo_save(cr);
        paint::set(cr, p["green"].shade());
        cairo_set_line_width(cr, 4);
        paint::roundedRect(cr, 48, 48, 32, 24, 8);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Painted after the shell so that nothing covers the eye.
        paint::shape(cr, p, p["eye"], [&] { paint::ellipse(cr, 112, 70, 3.5, 3.5); }, false);
    });
    icon("boost-fast", [&](cairo_t* cr) { paint::shape(cr, p, p["yellow"], [&] { boltPath(cr); }); });
    // Three points in one limb give a single stroke with a bend, without a joint between two
    // pieces.
    icon("check", [&](cairo_t* cr) { paint::limb(cr, p, p["lime"], 24, {24, 66, 52, 96, 106, 32}); });
    icon("music-on", [&](cairo_t* cr) { notes(cr, p, p["magenta"]); });
    icon("music-off", [&](cairo_t* cr) {
        notes(cr, p, p["charcoal"].mix(p["steel"], 0.6));
        // The bar goes over the notes, so it has to come after them.
        paint::limb(cr, p, p["red"], 14, {22, 22, 106, 106});
    });
    icon("vibrate", [&](cairo_t* cr) {
        paint::shape(cr, p, p["steel"].mix(p["charcoal"], 0.5), [&] { paint::roundedRect(cr, 42, 14, 44, 100, 12); }, false);
        paint::shape(cr, p, p["cyan"], [&] { paint::roundedRect(cr, 49, 24, 30, 70, 5); }, false);
        for (double side : {-1.0, 1.0}) {
            // `side` mirrors the zigzag about the centre: on the right x swings between 98 and
            // 108, on the left between 30 and 20, clear of the phone at 42 to 86.
            paint::limb(cr, p, p["yellow"], 7, {kC + side * 34, 40, kC + side * 44, 52, kC + side * 34, 64, kC + side * 44, 76, kC + side * 34, 88});
        }
    });
    icon("note", [&](cairo_t* cr) { menu::note(cr, p, kC, kC, 104, p["cyan"], false); });
    writeSheet(frames, out / "ui" / "icons", 1024);
}

}  // namespace contentgen
