#pragma once
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Art.h"

namespace contentgen {

// How one character looks, read from its description in content/art/chars/: the rig's body
// build, colours from the palette, head, hat, the prop in its hand and small extras.
struct Look {
    std::string build = "slim";  // slim, tall, broad, round, box, cloud, drum
    Rgb skin, outfit, accent, hair;
    std::string head = "round";  // round, cat, square
    std::string hat = "none";
    std::string prop = "none";
    std::set<std::string> extras;
    bool facingRight = true;

    static Look fromJson(const nlohmann::json& data, const Palette& palette);
};

// One pose of the rig. Angles in degrees: an arm at 0 hangs down, 90 points to the screen's
// right, -90 to its left, 180 straight up; `elbow` bends the forearm further. Sides are the
// screen's, whichever way the character faces.
struct Pose {
    enum Mouth { Smile, Open, Wide, Frown, Wavy };
    enum Eyes { EyesOpen, EyesHappy, EyesHurt, EyesTired };
    double lean = 0;     // px of the upper body toward the screen's right
    double crouch = 0;   // 0 standing .. 1 deep knees
    double stretch = 0;  // px the body rises on its toes
    double leftArm = -20, leftElbow = 10, rightArm = 20, rightElbow = -10;
    double tilt = 0;  // head, degrees clockwise
    double lookX = 0;  // pupils -1 .. 1 toward the screen's right
    Mouth mouth = Smile;
    Eyes eyes = EyesOpen;
    bool sweat = false;
    bool sparkle = false;
};

// The one puppet every character is drawn from. Draws with the feet at the origin, y down,
// about 250 px tall for a full-sized build.
class PuppetRig {
public:
    PuppetRig(const Palette& palette, const Look& look) : p_(palette), look_(look) {}
    void draw(cairo_t* cr, const Pose& pose) const;
    // The head alone centred on the origin, radius about 40 px: icons and portraits.
    void drawHead(cairo_t* cr, const Pose& pose) const;
    // Where draw puts the head's centre of a character standing upright: y, up from the feet
    // (negative). Builds differ in height, so a bust is framed by its head, not its feet.
    double headCentreY() const;

private:
    void body(cairo_t* cr, const Pose& pose) const;
    double headRadius() const;  // of the build, before any pose
    // The head and its hat (PuppetRigHead.cpp).
    void head(cairo_t* cr, const Pose& pose) const;
    void face(cairo_t* cr, const Pose& pose, double r) const;
    void hatBack(cairo_t* cr, double r) const;
    void hatFront(cairo_t* cr, double r) const;
    void arm(cairo_t* cr, double sx, double sy, double angle, double elbow, bool holdsProp) const;
    void prop(cairo_t* cr, double hx, double hy, double angle) const;

    const Palette& p_;
    Look look_;
};

}  // namespace contentgen
