#include "PuppetRig.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace contentgen {

namespace {
double rad(double deg) { return deg * M_PI / 180.0; }

struct Build {
    double leg, torso, width, headR;
};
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
    l.facingRight = d.value("facing", "right") != "left";
    return l;
}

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

double PuppetRig::headCentreY() const {
    const Build b = buildOf(look_.build);
    // As body draws it with no crouch, stretch or tilt: the neck over the torso, the head on it.
    return -b.leg - b.torso + 4 - b.headR + 4;
}

void PuppetRig::body(cairo_t* cr, const Pose& pose) const {
    const Build b = buildOf(look_.build);
    const Rgb pants = look_.build == "box" ? look_.skin : p_["charcoal"];
    const double lift = pose.stretch;
    const double hipY = -b.leg * (1 - 0.3 * pose.crouch) - lift;
    const double lean = pose.lean;
    const double hipX = lean * 0.35;

    // Shadow on the ground keeps a floating cloud and a jumping singer on the stage.
    paint::ellipse(cr, 0, -2, b.width * 0.55, 7);
    paint::set(cr, {0, 0, 0, 0.28});
    cairo_fill(cr);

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
            const double fx = s * (b.width * 0.22 + 4);
            const double kx = hipX + s * (b.width * 0.2 + 10 * pose.crouch);
            const double ky = hipY * 0.5;
            paint::limb(cr, p_, pants, 16, {hipX + s * b.width * 0.18, hipY, kx, ky, fx, -8 - lift * 0.2});
            paint::shape(cr, p_, look_.accent.shade(), [&] { paint::ellipse(cr, fx + 6, -6 - lift * 0.2, 15, 8); }, false);
        }
    }

    // Torso.
    const double top = hipY - b.torso;
    const double cx = hipX + lean * 0.5;
    const double w = b.width;
    auto torsoPath = [&] {
        if (look_.build == "round") {
            paint::ellipse(cr, cx, hipY - b.torso * 0.45, w / 2, b.torso * 0.62);
        } else if (look_.build == "box") {
            paint::roundedRect(cr, cx - w / 2, top, w, b.torso + 6, 8);
        } else if (look_.build == "cloud") {
            for (int i = 0; i < 5; ++i) {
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
        cairo_set_line_width(cr, paint::kOutline * 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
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
    cairo_rotate(cr, rad(pose.tilt));
    cairo_translate(cr, 0, -headR + 4);
    head(cr, pose);
    cairo_restore(cr);

    const double shoulderY = top + 14;
    const bool holdsRight = look_.prop != "none";
    arm(cr, cx - w / 2 + 6, shoulderY, pose.leftArm, pose.leftElbow, look_.prop == "sticks");
    arm(cr, cx + w / 2 - 6, shoulderY, pose.rightArm, pose.rightElbow, holdsRight);

    if (pose.sparkle) {
        for (int i = 0; i < 3; ++i) {
            const double sx = cx + (i - 1) * 46, sy = top - headR * 2 - 12 + (i % 2) * 14;
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_new_path(cr);
            for (int k = 0; k < 8; ++k) {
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

void PuppetRig::arm(cairo_t* cr, double sx, double sy, double angle, double elbow, bool holdsProp) const {
    const double upper = 32, lower = 28;
    const double ex = sx + upper * std::sin(rad(angle)), ey = sy + upper * std::cos(rad(angle));
    const double a2 = angle + elbow;
    const double hx = ex + lower * std::sin(rad(a2)), hy = ey + lower * std::cos(rad(a2));
    const Rgb sleeve = look_.build == "box" ? look_.skin : look_.outfit.mix(look_.accent, 0.15);
    paint::limb(cr, p_, sleeve, 14, {sx, sy, ex, ey, hx, hy});
    if (holdsProp) prop(cr, hx, hy, a2);
    paint::shape(cr, p_, look_.build == "box" ? look_.accent : look_.skin, [&] { paint::ellipse(cr, hx, hy, 9, 9); }, false);
}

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
        cairo_move_to(cr, 4, -98);
        cairo_line_to(cr, 0, 58);
        paint::set(cr, p_["cream"]);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (k == "cup") {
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
        paint::limb(cr, p_, p_["magenta"], 4, {hx + 3, hy - 28, hx + 8, hy - 46});
    }
}

void PuppetRig::head(cairo_t* cr, const Pose& pose) const {
    const double r = buildOf(look_.build).headR;
    hatBack(cr, r);
    if (look_.head == "cat") {
        for (int s : {-1, 1}) {
            paint::shape(cr, p_, look_.skin, [&] {
                cairo_move_to(cr, s * r * 0.9, -r * 0.35);
                cairo_line_to(cr, s * r * 0.75, -r * 1.3);
                cairo_line_to(cr, s * r * 0.15, -r * 0.85);
                cairo_close_path(cr);
            }, false);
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
        paint::shape(cr, p_, p_["night"], [&] { paint::roundedRect(cr, -r * 0.72, -r * 0.6, r * 1.5, r * 1.15, 8); }, false);
    } else {
        paint::shape(cr, p_, look_.skin, [&] { paint::ellipse(cr, 0, 0, r, r * 0.95); });
    }
    // Hair over the brow for the round heads, cut away on the face side.
    if (look_.head == "round" && look_.hat != "cap" && look_.hat != "crown" && look_.hat != "conical") {
        paint::shape(cr, p_, look_.hair, [&] {
            cairo_arc(cr, 0, 0, r + 1, M_PI * 1.05, M_PI * 1.95);
            cairo_curve_to(cr, r * 0.4, -r * 0.5, -r * 0.2, -r * 0.35, -r * 0.9, -r * 0.1);
            cairo_close_path(cr);
        }, false);
    }
    face(cr, pose, r);
    hatFront(cr, r);
}

void PuppetRig::face(cairo_t* cr, const Pose& pose, double r) const {
    const double fx = r * 0.18;  // features sit toward the way the character faces
    const bool robot = look_.head == "square";
    const Rgb eyeColour = robot ? p_["cyan"] : p_["eye"];
    for (int s : {-1, 1}) {
        const double ex = fx + s * r * 0.36, ey = -r * 0.05;
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 4);
        paint::set(cr, eyeColour);
        switch (pose.eyes) {
        case Pose::EyesOpen:
            if (!robot) {
                paint::ellipse(cr, ex, ey, r * 0.17, r * 0.21);
                paint::set(cr, p_["white"]);
                cairo_fill_preserve(cr);
                paint::set(cr, p_.outline());
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            paint::ellipse(cr, ex + pose.lookX * r * 0.07 + r * 0.03, ey + r * 0.02, r * 0.09, r * 0.12);
            paint::set(cr, eyeColour);
            cairo_fill(cr);
            paint::ellipse(cr, ex + pose.lookX * r * 0.07, ey - r * 0.04, r * 0.035, r * 0.035);
            paint::set(cr, p_["white"]);
            cairo_fill(cr);
            break;
        case Pose::EyesHappy:
            cairo_arc(cr, ex, ey + r * 0.06, r * 0.14, M_PI * 1.1, M_PI * 1.9);
            cairo_stroke(cr);
            break;
        case Pose::EyesHurt:
            cairo_move_to(cr, ex - s * r * 0.14, ey - r * 0.12);
            cairo_line_to(cr, ex + s * r * 0.1, ey);
            cairo_line_to(cr, ex - s * r * 0.14, ey + r * 0.12);
            cairo_stroke(cr);
            break;
        case Pose::EyesTired:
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
        cairo_arc(cr, mx, my - r * 0.18, r * 0.2, M_PI * 0.2, M_PI * 0.8);
        paint::set(cr, lip);
        cairo_stroke(cr);
        break;
    case Pose::Open:
    case Pose::Wide: {
        const double w = pose.mouth == Pose::Wide ? r * 0.26 : r * 0.22;
        const double h = pose.mouth == Pose::Wide ? r * 0.28 : r * 0.16;
        paint::ellipse(cr, mx, my, w, h);
        paint::set(cr, robot ? p_["cyan"] : p_["mouth"]);
        cairo_fill_preserve(cr);
        paint::set(cr, p_.outline());
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (!robot) {
            paint::ellipse(cr, mx, my + h * 0.5, w * 0.55, h * 0.35);
            paint::set(cr, p_["tongue"]);
            cairo_fill(cr);
        }
        break;
    }
    case Pose::Frown:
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
                cairo_move_to(cr, mx + s * r * 0.35, my - r * 0.1 + k * 4);
                cairo_line_to(cr, mx + s * r * 0.85, my - r * 0.14 + k * 9);
                cairo_stroke(cr);
            }
        cairo_restore(cr);
    }
    if (pose.sweat) {
        paint::shape(cr, p_, p_["tear"], [&] {
            const double x = -r * 0.75, y = -r * 0.45;
            cairo_move_to(cr, x, y - 12);
            cairo_curve_to(cr, x + 8, y, x + 8, y + 8, x, y + 8);
            cairo_curve_to(cr, x - 8, y + 8, x - 8, y, x, y - 12);
            cairo_close_path(cr);
        }, false);
    }
}

void PuppetRig::hatBack(cairo_t* cr, double r) const {
    const std::string& h = look_.hat;
    if (h == "bun") paint::shape(cr, p_, look_.hair, [&] { paint::ellipse(cr, -r * 0.35, -r * 1.05, r * 0.42, r * 0.36); });
    if (h == "flame") {
        paint::shape(cr, p_, p_["orange"], [&] {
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

void PuppetRig::hatFront(cairo_t* cr, double r) const {
    const std::string& h = look_.hat;
    if (h == "cap") {
        paint::shape(cr, p_, look_.accent, [&] {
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
        paint::shape(cr, p_, look_.accent, [&] { paint::ellipse(cr, 0, -r * 1.5, 9, 9); });
    } else if (h == "bow") {
        paint::shape(cr, p_, look_.accent, [&] {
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
