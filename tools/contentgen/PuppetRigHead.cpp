// The puppet's head: its shape, the face with its expressions, and the hat drawn behind and in
// front of it. The body and the arms are in PuppetRig.cpp.
#include <cmath>

#include "PuppetRig.h"

namespace contentgen {

// Paints back to front around the head's centre at the origin: rear hat parts, ears, skull, hair,
// face, then the front hat, each covering what came before it. Most sizes are multiples of the
// build's radius r, so they scale with it; the plain numbers are px and stay the same on every
// build.
void PuppetRig::head(cairo_t* cr, const Pose& pose) const {
    const double r = headRadius();
    hatBack(cr, r);
    if (look_.head == "cat") {
        // The ears go down before the skull so that it hides their bases: both lower corners,
        // (0.9r, -0.35r) and (0.15r, -0.85r), lie inside the ellipse drawn later. s mirrors the
        // same triangle to the other side.
        for (int s : {-1, 1}) {
            paint::shape(cr, p_, look_.skin, [&] {
                cairo_move_to(cr, s * r * 0.9, -r * 0.35);
                cairo_line_to(cr, s * r * 0.75, -r * 1.3);
                cairo_line_to(cr, s * r * 0.15, -r * 0.85);
                cairo_close_path(cr);
            }, false);
            // Starts from an empty path, so the fill below colours the inner ear alone.
            cairo_new_path(cr);
            cairo_move_to(cr, s * r * 0.72, -r * 0.55);
            cairo_line_to(cr, s * r * 0.68, -r * 1.05);
            cairo_line_to(cr, s * r * 0.35, -r * 0.8);
            cairo_close_path(cr);
            paint::set(cr, p_["pink"]);
            cairo_fill(cr);
        }
    }
    if (look_.head == "square") {
        paint::shape(cr, p_, look_.skin, [&] { paint::roundedRect(cr, -r, -r * 0.9, 2 * r, r * 1.8, 10); });
        // The dark panel is the robot's screen; face then draws its cyan features on top. It runs
        // from -0.72r to 0.78r, a little right of centre.
        paint::shape(cr, p_, p_["night"], [&] { paint::roundedRect(cr, -r * 0.72, -r * 0.6, r * 1.5, r * 1.15, 8); }, false);
    } else {
        // Cat heads come here too, as does any head name other than "square".
        paint::shape(cr, p_, look_.skin, [&] { paint::ellipse(cr, 0, 0, r, r * 0.95); });
    }
    // Hair over the brow for the round heads, cut away on the face side.
    if (look_.head == "round" && look_.hat != "cap" && look_.hat != "crown" && look_.hat != "conical") {
        paint::shape(cr, p_, look_.hair, [&] {
            // Angles grow clockwise because y points down, so 1.05 pi to 1.95 pi passes over the
            // crown. The curve then returns from right to left across the brow, and the extra px
            // lets the hair cover the skull's edge.
            cairo_arc(cr, 0, 0, r + 1, M_PI * 1.05, M_PI * 1.95);
            cairo_curve_to(cr, r * 0.4, -r * 0.5, -r * 0.2, -r * 0.35, -r * 0.9, -r * 0.1);
            cairo_close_path(cr);
        }, false);
    }
    face(cr, pose, r);
    hatFront(cr, r);
}

// Draws the features in layers, so the order matters: eyes, eyewear, blush, mouth, beak,
// moustache, beard, whiskers, sweat. The extras are tested one by one and may be combined.
void PuppetRig::face(cairo_t* cr, const Pose& pose, double r) const {
    // Always an offset to the positive x side: look_.facingRight is not read here, so a mirrored
    // face needs a mirrored context.
    const double fx = r * 0.18;  // features sit toward the way the character faces
    const bool robot = look_.head == "square";
    const Rgb eyeColour = robot ? p_["cyan"] : p_["eye"];
    for (int s : {-1, 1}) {
        // With r = 40, fx is 7.2 and the eyes sit 14.4 px to either side of it, at x = -7.2 and
        // 21.6.
        const double ex = fx + s * r * 0.36, ey = -r * 0.05;
        // Saved for each eye, so that the line width changed by the open eye does not carry over
        // to the other eye or the extras.
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 4);
        paint::set(cr, eyeColour);
        switch (pose.eyes) {
        case Pose::EyesOpen:
            // A robot gets no eyeball, just the cyan pupil on its panel. For the others
            // fill_preserve keeps the ellipse so that the stroke can outline it.
            if (!robot) {
                paint::ellipse(cr, ex, ey, r * 0.17, r * 0.21);
                paint::set(cr, p_["white"]);
                cairo_fill_preserve(cr);
                paint::set(cr, p_.outline());
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            // lookX slides the pupil by up to 0.07r, 2.8 px at r = 40. The glint below takes the
            // same slide without the fixed 0.03r, so it stays on the pupil's upper left.
            paint::ellipse(cr, ex + pose.lookX * r * 0.07 + r * 0.03, ey + r * 0.02, r * 0.09, r * 0.12);
            paint::set(cr, eyeColour);
            cairo_fill(cr);
            paint::ellipse(cr, ex + pose.lookX * r * 0.07, ey - r * 0.04, r * 0.035, r * 0.035);
            paint::set(cr, p_["white"]);
            cairo_fill(cr);
            break;
        case Pose::EyesHappy:
            // With y down this arc passes through 1.5 pi, its top, and gives the arched line of a
            // laughing eye.
            cairo_arc(cr, ex, ey + r * 0.06, r * 0.14, M_PI * 1.1, M_PI * 1.9);
            cairo_stroke(cr);
            break;
        case Pose::EyesHurt:
            // s flips the chevron so that both tips point away from the nose, like < on the left
            // and > on the right.
            cairo_move_to(cr, ex - s * r * 0.14, ey - r * 0.12);
            cairo_line_to(cr, ex + s * r * 0.1, ey);
            cairo_line_to(cr, ex - s * r * 0.14, ey + r * 0.12);
            cairo_stroke(cr);
            break;
        case Pose::EyesTired:
            // A nearly level lid, with a flat sliver of pupil whose top edge just meets the lid's
            // lower end at ey + 0.02r.
            cairo_move_to(cr, ex - r * 0.15, ey);
            cairo_line_to(cr, ex + r * 0.15, ey + r * 0.02);
            cairo_stroke(cr);
            paint::ellipse(cr, ex + r * 0.02, ey + r * 0.07, r * 0.07, r * 0.05);
            cairo_fill(cr);
            break;
        }
        cairo_restore(cr);
    }
    if (look_.extras.count("glasses")) {
        cairo_save(cr);
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, 3);
        // The rims are stroked without a fill, so the eyes show through. Their inner edges lie at
        // 0.36r - 0.25r = 0.11r from fx, which is where the bridge below starts and ends.
        for (int s : {-1, 1}) {
            paint::ellipse(cr, fx + s * r * 0.36, -r * 0.05, r * 0.25, r * 0.24);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, fx - r * 0.11, -r * 0.08);
        cairo_line_to(cr, fx + r * 0.11, -r * 0.08);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (look_.extras.count("shades")) {
        // The lenses are painted over the eyes and reach from -0.22r to 0.1r, enough to cover the
        // open pupils at -0.15r to 0.09r. The bar drawn next closes the 0.2r gap between them.
        paint::shape(cr, p_, p_["night"], [&] {
            paint::roundedRect(cr, fx - r * 0.7, -r * 0.22, r * 0.6, r * 0.32, 6);
            paint::roundedRect(cr, fx + r * 0.1, -r * 0.22, r * 0.6, r * 0.32, 6);
        }, false);
        cairo_save(cr);
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, fx - r * 0.1, -r * 0.12);
        cairo_line_to(cr, fx + r * 0.1, -r * 0.12);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // A wide mouth brings the blush by itself, even for a look without that extra.
    if (look_.extras.count("blush") || pose.mouth == Pose::Wide) {
        for (int s : {-1, 1}) {
            paint::ellipse(cr, fx + s * r * 0.55, r * 0.25, r * 0.14, r * 0.08);
            paint::set(cr, p_["blush"].mix({1, 1, 1, 0}, 0.35));
            cairo_fill(cr);
        }
    }
    // Mouth.
    const double mx = fx + r * 0.05, my = r * 0.42;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    const Rgb lip = robot ? p_["cyan"] : p_.outline();
    switch (pose.mouth) {
    case Pose::Smile:
        // The arc runs through 0.5 pi, its lowest point. Raising the centre by 0.18r with a radius
        // of 0.2r puts the bottom of the smile just 0.02r below my.
        cairo_arc(cr, mx, my - r * 0.18, r * 0.2, M_PI * 0.2, M_PI * 0.8);
        paint::set(cr, lip);
        cairo_stroke(cr);
        break;
    case Pose::Open:
    case Pose::Wide: {
        // At r = 40 the half-axes are 8.8 by 6.4 px when open and 10.4 by 11.2 px when wide.
        const double w = pose.mouth == Pose::Wide ? r * 0.26 : r * 0.22;
        const double h = pose.mouth == Pose::Wide ? r * 0.28 : r * 0.16;
        paint::ellipse(cr, mx, my, w, h);
        paint::set(cr, robot ? p_["cyan"] : p_["mouth"]);
        cairo_fill_preserve(cr);
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (!robot) {
            // The tongue's lower edge is at 0.5h + 0.35h = 0.85h, so it stays within the mouth.
            paint::ellipse(cr, mx, my + h * 0.5, w * 0.55, h * 0.35);
            paint::set(cr, p_["tongue"]);
            cairo_fill(cr);
        }
        break;
    }
    case Pose::Frown:
        // The negative direction takes the short way over the top; cairo_arc with these angles
        // would go round the bottom instead.
        cairo_arc_negative(cr, mx, my + r * 0.2, r * 0.18, -M_PI * 0.2, -M_PI * 0.8);
        paint::set(cr, lip);
        cairo_stroke(cr);
        break;
    case Pose::Wavy:
        cairo_move_to(cr, mx - r * 0.25, my);
        cairo_curve_to(cr, mx - r * 0.12, my - r * 0.12, mx, my + r * 0.12, mx + r * 0.1, my);
        cairo_curve_to(cr, mx + r * 0.16, my - r * 0.08, mx + r * 0.22, my - r * 0.04, mx + r * 0.26, my);
        paint::set(cr, lip);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
    if (look_.extras.count("beak")) {
        // Front on: the upper half over the mouth, the lower half under it when it sings.
        const bool open = pose.mouth == Pose::Open || pose.mouth == Pose::Wide;
        // The beak hangs from the mouth's position and covers part of it. At r = 40 the closed tip
        // is 9.6 px below by; open, it shrinks to 4.8 px and the lower half starts at 7.2 px, or
        // at 12 px when wide, leaving the mouth visible in between.
        const double bx = mx, by = my - r * 0.14, bw = r * 0.26, bh = r * 0.24;
        paint::shape(cr, p_, look_.accent, [&] {
            cairo_move_to(cr, bx - bw, by - bh * 0.4);
            cairo_line_to(cr, bx + bw, by - bh * 0.4);
            cairo_line_to(cr, bx, by + (open ? bh * 0.5 : bh));
            cairo_close_path(cr);
        }, false);
        if (open) {
            const double gap = pose.mouth == Pose::Wide ? r * 0.3 : r * 0.18;
            paint::shape(cr, p_, look_.accent.shade(), [&] {
                cairo_move_to(cr, bx - bw * 0.7, by + gap);
                cairo_line_to(cr, bx + bw * 0.7, by + gap);
                cairo_line_to(cr, bx, by + gap + bh * 0.6);
                cairo_close_path(cr);
            }, false);
        }
    }
    if (look_.extras.count("moustache")) {
        paint::shape(cr, p_, look_.hair, [&] {
            paint::ellipse(cr, mx - r * 0.14, my - r * 0.16, r * 0.17, r * 0.08);
            paint::ellipse(cr, mx + r * 0.14, my - r * 0.16, r * 0.17, r * 0.08);
        }, false);
    }
    if (look_.extras.count("beard")) {
        paint::shape(cr, p_, look_.hair, [&] {
            // The outer curve runs down and across the chin and the shallower one comes back,
            // leaving a crescent from 0.25r to 0.55r below my at its middle. A smile therefore
            // stays clear of it.
            cairo_move_to(cr, mx - r * 0.45, my + r * 0.1);
            cairo_curve_to(cr, mx - r * 0.3, my + r * 0.7, mx + r * 0.3, my + r * 0.7, mx + r * 0.45, my + r * 0.1);
            cairo_curve_to(cr, mx + r * 0.2, my + r * 0.3, mx - r * 0.2, my + r * 0.3, mx - r * 0.45, my + r * 0.1);
            cairo_close_path(cr);
        }, false);
    }
    if (look_.extras.count("whiskers")) {
        cairo_save(cr);
        paint::set(cr, p_["white"]);
        cairo_set_line_width(cr, 2);
        for (int s : {-1, 1})
            for (int k = -1; k <= 1; ++k) {
                // The three whiskers start 4 px apart and end 9 px apart, so they fan out. These
                // steps do not scale with r.
                cairo_move_to(cr, mx + s * r * 0.35, my - r * 0.1 + k * 4);
                cairo_line_to(cr, mx + s * r * 0.85, my - r * 0.14 + k * 9);
                cairo_stroke(cr);
            }
        cairo_restore(cr);
    }
    if (pose.sweat) {
        paint::shape(cr, p_, p_["tear"], [&] {
            // The drop is placed from the head's centre, not from fx, so it sits on the side away
            // from the features. It is 20 px tall on every build, from y - 12 to y + 8.
            const double x = -r * 0.75, y = -r * 0.45;
            cairo_move_to(cr, x, y - 12);
            cairo_curve_to(cr, x + 8, y, x + 8, y + 8, x, y + 8);
            cairo_curve_to(cr, x - 8, y + 8, x - 8, y, x, y - 12);
            cairo_close_path(cr);
        }, false);
    }
}

// Holds the hat parts that must be behind the skull, so head calls it first. Other hat names draw
// nothing here, and "bun" is split: the knot here, its band in hatFront.
void PuppetRig::hatBack(cairo_t* cr, double r) const {
    const std::string& h = look_.hat;
    if (h == "bun") paint::shape(cr, p_, look_.hair, [&] { paint::ellipse(cr, -r * 0.35, -r * 1.05, r * 0.42, r * 0.36); });
    if (h == "flame") {
        paint::shape(cr, p_, p_["orange"], [&] {
            // The base at -0.4r lies inside the skull and is hidden by it, so the flame seems to
            // rise from behind; its tip is at -1.75r.
            cairo_move_to(cr, -r * 0.7, -r * 0.4);
            cairo_curve_to(cr, -r * 0.9, -r * 1.3, -r * 0.2, -r * 1.2, 0, -r * 1.75);
            cairo_curve_to(cr, r * 0.3, -r * 1.2, r * 0.9, -r * 1.3, r * 0.7, -r * 0.4);
            cairo_close_path(cr);
        });
    }
    if (h == "puff") {
        paint::shape(cr, p_, look_.hair, [&] {
            paint::ellipse(cr, -r * 0.55, -r * 0.75, r * 0.45, r * 0.38);
            paint::ellipse(cr, r * 0.05, -r * 0.95, r * 0.5, r * 0.42);
            paint::ellipse(cr, r * 0.6, -r * 0.7, r * 0.42, r * 0.36);
        });
    }
}

// Draws at most one hat over the finished face. "none", "flame" and "puff" match no branch, while
// the bolts are tested apart from the chain and so go with any hat.
void PuppetRig::hatFront(cairo_t* cr, double r) const {
    const std::string& h = look_.hat;
    if (h == "cap") {
        paint::shape(cr, p_, look_.accent, [&] {
            // From pi to 2 pi is the upper half with y down; closing the path makes the straight
            // lower edge. The peak then runs from 0.1r to 1.25r, out past the brow on the side the
            // face looks to.
            cairo_arc(cr, 0, -r * 0.25, r * 0.98, M_PI, 2 * M_PI);
            cairo_close_path(cr);
        });
        paint::shape(cr, p_, look_.accent.shade(), [&] { paint::roundedRect(cr, r * 0.1, -r * 0.38, r * 1.15, r * 0.22, 5); }, false);
    } else if (h == "conical") {
        paint::shape(cr, p_, p_["tea"].highlight(), [&] {
            cairo_move_to(cr, -r * 1.5, -r * 0.3);
            cairo_line_to(cr, 0, -r * 1.55);
            cairo_line_to(cr, r * 1.5, -r * 0.3);
            cairo_close_path(cr);
        });
    } else if (h == "crown") {
        paint::shape(cr, p_, p_["gold"], [&] {
            cairo_move_to(cr, -r * 0.7, -r * 0.55);
            cairo_line_to(cr, -r * 0.8, -r * 1.4);
            cairo_line_to(cr, -r * 0.35, -r * 1.0);
            cairo_line_to(cr, 0, -r * 1.55);
            cairo_line_to(cr, r * 0.35, -r * 1.0);
            cairo_line_to(cr, r * 0.8, -r * 1.4);
            cairo_line_to(cr, r * 0.7, -r * 0.55);
            cairo_close_path(cr);
        });
        paint::ellipse(cr, 0, -r * 0.85, r * 0.12, r * 0.12);
        paint::set(cr, p_["magenta"]);
        cairo_fill(cr);
    } else if (h == "headphones") {
        cairo_save(cr);
        // The same arc is stroked twice: 12 px dark, then 6 px in the accent colour, which leaves
        // a 3 px outline along both edges.
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, 12);
        cairo_arc(cr, 0, -r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
        cairo_stroke(cr);
        paint::set(cr, look_.accent);
        cairo_set_line_width(cr, 6);
        cairo_arc(cr, 0, -r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
        cairo_stroke(cr);
        cairo_restore(cr);
        for (int s : {-1, 1})
            paint::shape(cr, p_, look_.accent, [&] { paint::roundedRect(cr, s * r * 0.95 - r * 0.22, -r * 0.3, r * 0.44, r * 0.62, 8); });
    } else if (h == "antenna") {
        paint::limb(cr, p_, look_.skin, 5, {0, -r * 0.9, 0, -r * 1.4});
        // At r = 40 the ball spans y = -69 to -51, so it covers the stalk's upper end at -56.
        paint::shape(cr, p_, look_.accent, [&] { paint::ellipse(cr, 0, -r * 1.5, 9, 9); });
    } else if (h == "bow") {
        paint::shape(cr, p_, look_.accent, [&] {
            // Both loops start from the same point, (0.45r, -0.75r), which makes the knot.
            cairo_move_to(cr, r * 0.45, -r * 0.75);
            cairo_line_to(cr, r * 0.1, -r * 1.05);
            cairo_line_to(cr, r * 0.15, -r * 0.5);
            cairo_close_path(cr);
            cairo_move_to(cr, r * 0.45, -r * 0.75);
            cairo_line_to(cr, r * 0.85, -r * 1.0);
            cairo_line_to(cr, r * 0.8, -r * 0.45);
            cairo_close_path(cr);
        }, false);
    } else if (h == "flower") {
        for (int i = 0; i < 5; ++i) {
            // Petals are 72 degrees apart, the first straight up. The yellow centre comes after
            // the loop because it must cover their inner edges.
            const double a = i * 2 * M_PI / 5;
            paint::shape(cr, p_, p_["pink"], [&] {
                paint::ellipse(cr, -r * 0.55 + std::sin(a) * 9, -r * 0.75 - std::cos(a) * 9, 8, 8);
            }, false);
        }
        paint::ellipse(cr, -r * 0.55, -r * 0.75, 5, 5);
        paint::set(cr, p_["yellow"]);
        cairo_fill(cr);
    } else if (h == "bun") {
        paint::shape(cr, p_, look_.accent, [&] { paint::roundedRect(cr, -r * 0.55, -r * 0.92, r * 0.4, r * 0.14, 3); }, false);
    }
    if (look_.extras.count("bolts") && look_.head == "square") {
        for (int s : {-1, 1}) paint::shape(cr, p_, look_.accent, [&] { paint::ellipse(cr, s * r * 1.05, 0, 7, 9); }, false);
    }
}

}  // namespace contentgen
