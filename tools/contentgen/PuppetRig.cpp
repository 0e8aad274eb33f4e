/*
 * Draws a stage character with cairo from a look and a pose, standing on y = 0 with up as negative
 * y. The look is read from JSON once; draw turns pose and canvas round for a left-facing look and
 * hands over to body, which paints from back to front: shadow, tail, wings, legs, torso, head,
 * arms, sparkles. An arm works out its elbow and hand, then passes the hand and forearm angle to
 * prop. Proportions come from buildOf for the drawing and the head measurements alike, so both
 * follow a changed size.
 */
#include "PuppetRig.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace contentgen {

namespace {
double rad(double deg) { return deg * M_PI / 180.0; }

// Proportions in drawing units: leg is the hip's height above the ground, torso the length from
// hip to neck, headR the head's radius.
struct Build {
    double leg, torso, width, headR;
};
// An unknown name falls through to the slim row instead of failing. The cloud's leg of 20 is the
// gap it floats above the ground, since body draws it no legs.
Build buildOf(const std::string& b) {
    if (b == "tall") return {78, 92, 58, 38};
    if (b == "broad") return {66, 80, 92, 40};
    if (b == "round") return {52, 80, 104, 40};
    if (b == "box") return {46, 70, 84, 40};
    if (b == "cloud") return {20, 78, 110, 42};
    if (b == "drum") return {34, 70, 96, 36};
    return {66, 78, 64, 42};  // slim
}

// The pose seen in a mirror: what the rig draws for a character facing left before it flips.
Pose mirrored(Pose p) {
    // Sideways values change sign and the arms also trade places: left 30 and right 10 become left
    // -10 and right -30. Crouch, stretch and sparkle have no side, so they stay as they are.
    p.lean = -p.lean;
    p.tilt = -p.tilt;
    p.lookX = -p.lookX;
    std::swap(p.leftArm, p.rightArm);
    std::swap(p.leftElbow, p.rightElbow);
    p.leftArm = -p.leftArm;
    p.rightArm = -p.rightArm;
    p.leftElbow = -p.leftElbow;
    p.rightElbow = -p.rightElbow;
    return p;
}
}  // namespace

// The four colours are required and at() throws without them; the other keys fall back to
// defaults.
Look Look::fromJson(const nlohmann::json& d, const Palette& palette) {
    Look l;
    l.build = d.value("build", "slim");
    l.skin = palette[d.at("skin").get<std::string>()];
    l.outfit = palette[d.at("outfit").get<std::string>()];
    l.accent = palette[d.at("accent").get<std::string>()];
    l.hair = palette[d.at("hair").get<std::string>()];
    l.head = d.value("head", "round");
    l.hat = d.value("hat", "none");
    l.prop = d.value("prop", "none");
    for (const auto& e : d.value("extras", nlohmann::json::array())) l.extras.insert(e.get<std::string>());
    // Any value other than "left" counts as facing right.
    l.facingRight = d.value("facing", "right") != "left";
    return l;
}

// Mirroring the pose and then the canvas cancels out for the limbs, so they land where the pose
// put them, while fixed asymmetries such as the shoes' offset and the prop hand do flip. Doing
// just one of the two would send the lean the wrong way.
void PuppetRig::draw(cairo_t* cr, const Pose& given) const {
    cairo_save(cr);
    Pose pose = given;
    if (!look_.facingRight) {
        pose = mirrored(given);
        cairo_scale(cr, -1, 1);
    }
    body(cr, pose);
    cairo_restore(cr);
}

// Draws the head at the caller's origin, without the neck offset and tilt rotation that body
// applies.
void PuppetRig::drawHead(cairo_t* cr, const Pose& given) const {
    cairo_save(cr);
    Pose pose = given;
    if (!look_.facingRight) {
        pose = mirrored(given);
        cairo_scale(cr, -1, 1);
    }
    head(cr, pose);
    cairo_restore(cr);
}

double PuppetRig::headRadius() const { return buildOf(look_.build).headR; }

// For slim this gives -66 - 78 + 4 - 42 + 4 = -178. The two 4s repeat the overlaps in body's neckY
// and head translation, so they must change together.
double PuppetRig::headCentreY() const {
    const Build b = buildOf(look_.build);
    // As body draws it with no crouch, stretch or tilt: the neck over the torso, the head on it.
    return -b.leg - b.torso + 4 - b.headR + 4;
}

void PuppetRig::body(cairo_t* cr, const Pose& pose) const {
    const Build b = buildOf(look_.build);
    const Rgb pants = look_.build == "box" ? look_.skin : p_["charcoal"];
    const double lift = pose.stretch;
    // A full crouch lowers the hip to 70% of its height, for slim from -66 to -46.2; stretch is
    // subtracted because up is negative.
    const double hipY = -b.leg * (1 - 0.3 * pose.crouch) - lift;
    const double lean = pose.lean;
    // The lean builds up with height: a lean of 20 moves the hip by 7, the torso by 17 and the
    // neck by 23.
    const double hipX = lean * 0.35;

    // Shadow on the ground keeps a floating cloud and a jumping singer on the stage.
    paint::ellipse(cr, 0, -2, b.width * 0.55, 7);
    paint::set(cr, {0, 0, 0, 0.28});
    cairo_fill(cr);

    // Tail, wings and feathers come before legs and torso because later shapes cover earlier ones;
    // drawn after, they would lie across the body.
    if (look_.extras.count("tail")) {
        cairo_save(cr);
        paint::limb(cr, p_, look_.skin, 10,
                    {hipX - b.width * 0.4, hipY + 8, hipX - b.width * 0.8, hipY - 10, hipX - b.width * 0.7, hipY - 40});
        cairo_restore(cr);
    }
    if (look_.extras.count("wings")) {
        const double sy = hipY - b.torso * 0.75;
        for (int s : {-1, 1}) {
            paint::shape(cr, p_, p_["mist"].mix({1, 1, 1, 0.85}, 0.3), [&] {
                paint::ellipse(cr, hipX + lean * 0.5 + s * 42, sy, 34, 22);
            });
        }
    }

    if (look_.extras.count("feathers")) {
        // A bird's folded wings, pointed tips down and out behind the arms.
        const double sy = hipY - b.torso * 0.8;
        for (int s : {-1, 1}) {
            paint::shape(cr, p_, look_.hair, [&] {
                const double x = hipX + lean * 0.5 + s * b.width * 0.42;
                cairo_move_to(cr, x, sy - 14);
                cairo_curve_to(cr, x + s * 40, sy - 10, x + s * 44, sy + 34, x + s * 30, sy + 58);
                cairo_curve_to(cr, x + s * 14, sy + 40, x - s * 4, sy + 24, x, sy - 14);
                cairo_close_path(cr);
            });
        }
    }

    // Legs: hip, knee, foot; a crouch spreads the knees.
    if (look_.build != "cloud") {
        for (int s : {-1, 1}) {
            // The foot's x leaves out hipX, so the feet stay planted while the hips sway.
            const double fx = s * (b.width * 0.22 + 4);
            const double kx = hipX + s * (b.width * 0.2 + 10 * pose.crouch);
            const double ky = hipY * 0.5;
            // Feet rise by a fifth of the stretch: at 20 the hip goes up 20 and the feet 4, which
            // lengthens the legs.
            paint::limb(cr, p_, pants, 16, {hipX + s * b.width * 0.18, hipY, kx, ky, fx, -8 - lift * 0.2});
            // Both shoes shift by +6, toward the side the character faces; draw's flip turns them
            // for a left-facing one.
            paint::shape(cr, p_, look_.accent.shade(), [&] { paint::ellipse(cr, fx + 6, -6 - lift * 0.2, 15, 8); }, false);
        }
    }

    // Torso.
    const double top = hipY - b.torso;
    const double cx = hipX + lean * 0.5;
    const double w = b.width;
    // Only lays down the path, leaving stroke and fill to the caller, so the cloud can use it
    // twice. Several builds reach a few units below the hip and so cover the tops of the legs.
    auto torsoPath = [&] {
        if (look_.build == "round") {
            paint::ellipse(cr, cx, hipY - b.torso * 0.45, w / 2, b.torso * 0.62);
        } else if (look_.build == "box") {
            paint::roundedRect(cr, cx - w / 2, top, w, b.torso + 6, 8);
        } else if (look_.build == "cloud") {
            for (int i = 0; i < 5; ++i) {
                // The angles run from 27 to 153 degrees, placing five puffs from left to right in
                // an arch with the third at the top.
                const double a = M_PI * (0.15 + 0.175 * i);
                paint::ellipse(cr, cx - std::cos(a) * w * 0.36, hipY - b.torso * 0.35 - std::sin(a) * b.torso * 0.38,
                               w * 0.26, b.torso * 0.3);
            }
            paint::roundedRect(cr, cx - w * 0.46, hipY - b.torso * 0.6, w * 0.92, b.torso * 0.6, b.torso * 0.28);
        } else if (look_.build == "drum") {
            paint::roundedRect(cr, cx - w / 2, top, w, b.torso + 4, 12);
        } else {
            paint::roundedRect(cr, cx - w / 2, top, w, b.torso + 8, w * 0.3);
        }
    };
    if (look_.build == "cloud") {
        // A cloud's puffs overlap: stroked one by one they would show every seam, so the outline
        // goes under the fill and only its outer half shows.
        cairo_save(cr);
        cairo_new_path(cr);
        torsoPath();
        paint::set(cr, p_.outline());
        // Twice the width, because the fill hides the inner half and leaves a line of kOutline.
        cairo_set_line_width(cr, paint::kOutline * 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The path is laid again because cairo_stroke has cleared it.
        torsoPath();
        paint::set(cr, look_.outfit);
        cairo_fill(cr);
        paint::ellipse(cr, cx - w * 0.15, hipY - b.torso * 0.62, w * 0.16, b.torso * 0.08);
        paint::set(cr, look_.outfit.highlight());
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        paint::shape(cr, p_, look_.outfit, torsoPath);
    }
    // Outfit details in the accent colour.
    if (look_.build == "drum") {
        for (double y : {top + 6.0, hipY - 4.0})
            paint::shape(cr, p_, look_.accent, [&] { paint::roundedRect(cr, cx - w / 2 - 3, y - 6, w + 6, 12, 6); }, false);
        cairo_save(cr);
        paint::set(cr, p_["white"]);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, cx - w / 2 + 8, top + 14);
        // Six equal steps zigzag from the upper left to the upper right: a width of 96 starts at
        // cx - 40 and ends at cx + 40, with even steps going down.
        for (int i = 0; i < 6; ++i)
            cairo_line_to(cr, cx - w / 2 + 8 + (i + 1) * (w - 16) / 6, (i % 2 == 0) ? hipY - 12 : top + 14);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (look_.build == "box") {
        paint::shape(cr, p_, p_["night"], [&] { paint::roundedRect(cr, cx - 24, top + 16, 48, 30, 6); }, false);
        for (int i = 0; i < 3; ++i) {
            paint::ellipse(cr, cx - 14 + i * 14, top + 31, 5, 5);
            paint::set(cr, i == 1 ? look_.accent : p_["lime"]);
            cairo_fill(cr);
        }
    } else if (look_.build != "cloud") {
        paint::shape(cr, p_, look_.accent, [&] { paint::roundedRect(cr, cx - w / 2 + 2, hipY - 16, w - 4, 12, 4); }, false);
    }
    if (look_.extras.count("bolt")) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 4, top + 14);
        cairo_line_to(cr, cx - 10, top + 40);
        cairo_line_to(cr, cx + 2, top + 40);
        cairo_line_to(cr, cx - 6, top + 62);
        cairo_line_to(cr, cx + 14, top + 32);
        cairo_line_to(cr, cx + 2, top + 32);
        cairo_close_path(cr);
        paint::set(cr, look_.accent);
        // Preserving the path lets the stroke below follow the same outline.
        cairo_fill_preserve(cr);
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, paint::kOutline);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // Head over the neck, then the arms in front of everything.
    const double headR = b.headR;
    const double neckY = top + 4;
    cairo_save(cr);
    cairo_translate(cr, cx + lean * 0.3, neckY);
    // The rotation sits between the two moves so that the head pivots on the neck. For slim a tilt
    // of 30 takes the centre from 38 straight up to 19 right and about 33 up; in another order it
    // would spin in place or swing about the wrong point.
    cairo_rotate(cr, rad(pose.tilt));
    cairo_translate(cr, 0, -headR + 4);
    head(cr, pose);
    cairo_restore(cr);

    const double shoulderY = top + 14;
    // Any prop goes to the right hand, and sticks fill the left one too.
    const bool holdsRight = look_.prop != "none";
    arm(cr, cx - w / 2 + 6, shoulderY, pose.leftArm, pose.leftElbow, look_.prop == "sticks");
    arm(cr, cx + w / 2 - 6, shoulderY, pose.rightArm, pose.rightElbow, holdsRight);

    if (pose.sparkle) {
        for (int i = 0; i < 3; ++i) {
            // The stars stand 46 apart above the head, the middle one 14 lower.
            const double sx = cx + (i - 1) * 46, sy = top - headR * 2 - 12 + (i % 2) * 14;
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_new_path(cr);
            for (int k = 0; k < 8; ++k) {
                // Eight corners alternate between a long and a short radius, making four points;
                // sin with -cos starts the first one straight up.
                const double r = k % 2 == 0 ? 10 : 3.5;
                const double a = k * M_PI / 4;
                if (k == 0) cairo_move_to(cr, r * std::sin(a), -r * std::cos(a));
                else cairo_line_to(cr, r * std::sin(a), -r * std::cos(a));
            }
            cairo_close_path(cr);
            paint::set(cr, p_["yellow"]);
            cairo_fill_preserve(cr);
            paint::set(cr, p_.outline());
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

// Angles are in degrees from straight down, positive toward +x for either arm, and the elbow bend
// adds to the upper arm's angle. With angle 90 and elbow 90 the elbow lies 32 to the right of the
// shoulder and the hand 28 above the elbow.
void PuppetRig::arm(cairo_t* cr, double sx, double sy, double angle, double elbow, bool holdsProp) const {
    const double upper = 32, lower = 28;
    const double ex = sx + upper * std::sin(rad(angle)), ey = sy + upper * std::cos(rad(angle));
    const double a2 = angle + elbow;
    const double hx = ex + lower * std::sin(rad(a2)), hy = ey + lower * std::cos(rad(a2));
    const Rgb sleeve = look_.build == "box" ? look_.skin : look_.outfit.mix(look_.accent, 0.15);
    paint::limb(cr, p_, sleeve, 14, {sx, sy, ex, ey, hx, hy});
    // The prop goes before the hand, so the hand's circle covers the grip.
    if (holdsProp) prop(cr, hx, hy, a2);
    paint::shape(cr, p_, look_.build == "box" ? look_.accent : look_.skin, [&] { paint::ellipse(cr, hx, hy, 9, 9); }, false);
}

// An unknown prop name matches no branch and draws nothing.
void PuppetRig::prop(cairo_t* cr, double hx, double hy, double angle) const {
    // Props point along the forearm, past the hand.
    const double dx = std::sin(rad(angle)), dy = std::cos(rad(angle));
    const std::string& k = look_.prop;
    if (k == "mic") {
        paint::limb(cr, p_, p_["charcoal"], 7, {hx - dx * 4, hy - dy * 4, hx - dx * 26, hy - dy * 26});
        paint::shape(cr, p_, p_["steel"], [&] { paint::ellipse(cr, hx - dx * 30, hy - dy * 30, 10, 10); });
    } else if (k == "baton" || k == "wand") {
        paint::limb(cr, p_, k == "wand" ? p_["white"] : p_["brown"], 5, {hx, hy, hx + dx * 46, hy + dy * 46});
        if (k == "wand") {
            cairo_save(cr);
            cairo_translate(cr, hx + dx * 50, hy + dy * 50);
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart give a five-pointed star.
                const double r = i % 2 == 0 ? 13 : 5.5, a = i * M_PI / 5;
                if (i == 0) cairo_move_to(cr, r * std::sin(a), -r * std::cos(a));
                else cairo_line_to(cr, r * std::sin(a), -r * std::cos(a));
            }
            cairo_close_path(cr);
            paint::set(cr, p_["yellow"]);
            cairo_fill_preserve(cr);
            paint::set(cr, p_.outline());
            cairo_set_line_width(cr, paint::kOutline);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    } else if (k == "sticks") {
        paint::limb(cr, p_, p_["tea"], 5, {hx, hy, hx + dx * 30, hy + dy * 30});
        paint::shape(cr, p_, p_["white"], [&] { paint::ellipse(cr, hx + dx * 32, hy + dy * 32, 6, 6); }, false);
    } else if (k == "lantern") {
        // The lantern leaves out dx and dy, so it hangs straight down whatever the arm does. Its
        // body spans 12 to 56 below the hand, and the two gold caps cover those ends.
        paint::limb(cr, p_, p_["brown"], 4, {hx, hy, hx, hy + 14});
        paint::shape(cr, p_, p_["red"], [&] { paint::ellipse(cr, hx, hy + 34, 20, 22); });
        paint::shape(cr, p_, p_["gold"], [&] { paint::roundedRect(cr, hx - 10, hy + 10, 20, 6, 2); }, false);
        paint::shape(cr, p_, p_["gold"], [&] { paint::roundedRect(cr, hx - 10, hy + 54, 20, 6, 2); }, false);
        paint::ellipse(cr, hx, hy + 34, 8, 12);
        paint::set(cr, p_["yellow"]);
        cairo_fill(cr);
    } else if (k == "guitar") {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        // Turning by -angle lines the local downward axis up with the forearm, and the extra 60
        // tips the guitar from there; at a forearm angle of 60 the neck stands upright.
        cairo_rotate(cr, -rad(angle) + rad(60));
        paint::limb(cr, p_, p_["brown"], 8, {0, 0, 0, -64});
        paint::shape(cr, p_, p_["red"], [&] {
            paint::ellipse(cr, 0, 18, 26, 22);
            paint::ellipse(cr, 0, -8, 18, 16);
        });
        paint::ellipse(cr, 0, 8, 7, 7);
        paint::set(cr, p_.outline());
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (k == "danbau") {
        // The monochord: a long sound box, the bent rod rising from it with its gourd.
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, -rad(angle) + rad(70));
        paint::shape(cr, p_, p_["tea"], [&] { paint::roundedRect(cr, -11, -30, 22, 92, 8); });
        paint::limb(cr, p_, p_["brown"], 4, {0, -26, 10, -60, 4, -98});
        paint::shape(cr, p_, p_["gold"], [&] { paint::ellipse(cr, 9, -56, 11, 12); }, false);
        // The string runs from the rod's tip to just inside the lower end of the box.
        cairo_move_to(cr, 4, -98);
        cairo_line_to(cr, 0, 58);
        paint::set(cr, p_["cream"]);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (k == "cup") {
        // The cup also ignores the arm's angle and stays upright, from 28 above the hand to 8
        // below it.
        paint::shape(cr, p_, p_["cream"], [&] {
            cairo_move_to(cr, hx - 14, hy - 28);
            cairo_line_to(cr, hx + 14, hy - 28);
            cairo_line_to(cr, hx + 10, hy + 8);
            cairo_line_to(cr, hx - 10, hy + 8);
            cairo_close_path(cr);
        });
        for (int i = 0; i < 3; ++i) {
            paint::ellipse(cr, hx - 6 + i * 6, hy + 1 - (i % 2) * 4, 3.2, 3.2);
            paint::set(cr, p_["night"]);
            cairo_fill(cr);
        }
        // Starts on the rim at hy - 28, so the straw seems to come out of the cup.
        paint::limb(cr, p_, p_["magenta"], 4, {hx + 3, hy - 28, hx + 8, hy - 46});
    }
}

}  // namespace contentgen
