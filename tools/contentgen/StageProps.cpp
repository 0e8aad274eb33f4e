/*
 * Draws a scenery's props onto one sprite sheet and describes the objects that use them as JSON
 * for the stage prefab. draw() packs the cells with layout(), paints each through piece() and
 * writes the sheet, its frame list and two animator controllers. objects() and cue() write no
 * files; they return objects that refer to those files and to each other by path. Prop names, the
 * trigger names "Beat" and "Show" and the child name "Burst" are therefore repeated in several
 * places and must stay the same in each.
 */
#include "StageProps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "OutputFile.h"

namespace contentgen {

namespace {
using nlohmann::json;

// Serves as the limit for the sheet's height as well as its width.
constexpr int kSheetWidth = 2048;
constexpr int kSparkSize = 32;

struct Cell {
    std::string name;
    int x, y, w, h;
};

// Props laid out in rows on one sheet, the burst's spark last.
std::vector<Cell> layout(const json& props) {
    // Fills rows from left to right and starts a new one, below the tallest cell so far, when the
    // next cell would cross the right edge. Sizes 900x300, 900x200 and 400x250 give cells at (0,
    // 0), (900, 0) and, since 1800 + 400 is over 2048, (0, 300); the spark follows at (400, 300).
    // Cells keep the order of the props, which draw() relies on.
    std::vector<Cell> cells;
    int x = 0, y = 0, rowHeight = 0;
    auto place = [&](const std::string& name, int w, int h) {
        if (x + w > kSheetWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cells.push_back({name, x, y, w, h});
        x += w;
        rowHeight = std::max(rowHeight, h);
    };
    for (const auto& prop : props) place(prop.at("name").get<std::string>(), prop.at("size")[0].get<int>(), prop.at("size")[1].get<int>());
    place("spark", kSparkSize, kSparkSize);
    // rowHeight is that of the last row, which has not been added to y yet.
    if (y + rowHeight > kSheetWidth) throw std::runtime_error("the props do not fit one sheet");
    return cells;
}

json rgbaOf(const Rgb& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Lit on the beat, dim between beats: a flash and its fade back, shorter than any beat.
json beatController() {
    // The dim colour is shared by the Rest clip and the last key of Flash, so the return to Rest
    // makes no jump. "Beat" starts Flash from either state, and canTransitionToSelf lets a new
    // beat restart a flash that is still fading. Exit time 1 means Flash runs to its end before
    // Rest takes over.
    const json rest = {0.62, 0.62, 0.66, 1};
    return {{"parameters", json::array({{{"name", "Beat"}, {"type", "trigger"}}})},
            {"defaultState", "Rest"},
            {"states",
             {{{"name", "Rest"}, {"clip", {{"length", 0.1}, {"loop", false}, {"curves", {{{"path", ""}, {"property", "color"}, {"keys", json::array({json::array({0, rest[0], rest[1], rest[2], rest[3]})})}}}}}}},
              {{"name", "Flash"},
               {"clip",
                {{"length", 0.25},
                 {"loop", false},
                 {"curves",
                  {{{"path", ""},
                    {"property", "color"},
                    {"keys", {json::array({0, 1, 1, 1, 1}), json::array({0.25, rest[0], rest[1], rest[2], rest[3]})}}}}}}}}}},
            {"transitions",
             {{{"from", "any"}, {"to", "Flash"}, {"conditions", {{{"parameter", "Beat"}, {"mode", "if"}}}}, {"canTransitionToSelf", true}},
              {{"from", "Flash"}, {"to", "Rest"}, {"exitTime", 1}}}}};
}

// Hidden until its cue; then it pops up and its "Burst" child comes on, which sets off the burst.
json showController() {
    // Gives both axes the same keys, so the prop grows without distortion.
    auto both = [](const json& keys) {
        return json::array({{{"path", ""}, {"property", "scale.x"}, {"keys", keys}}, {{"path", ""}, {"property", "scale.y"}, {"keys", keys}}});
    };
    // Grows from 0 to 1.25 in a quarter of a second and settles at 1 by half a second. The extra
    // curve switches the child on at 0.05, so the sparks start while the prop is still growing.
    json shown = both({json::array({0, 0}), json::array({0.25, 1.25}), json::array({0.5, 1})});
    shown.push_back({{"path", "Burst"}, {"property", "active"}, {"keys", {json::array({0, 0}), json::array({0.05, 1})}}});
    // There is no transition back to Hidden, and Shown does not loop, so the prop stays once it
    // has appeared. Hiding by zero scale keeps the object active, which its Animator needs to
    // receive the trigger.
    return {{"parameters", json::array({{{"name", "Show"}, {"type", "trigger"}}})},
            {"defaultState", "Hidden"},
            {"states",
             {{{"name", "Hidden"}, {"clip", {{"length", 0.1}, {"loop", false}, {"curves", both(json::array({json::array({0, 0})}))}}}},
              {{"name", "Shown"}, {"clip", {{"length", 0.5}, {"loop", false}, {"curves", shown}}}}}},
            {"transitions",
             {{{"from", "Hidden"}, {"to", "Shown"}, {"conditions", {{{"parameter", "Show"}, {"mode", "if"}}}}}}}};
}
}  // namespace

// Draws one prop in its own coordinates, from (0, 0) to (w, h); draw() moves them to the cell.
// Sizes are mostly fractions of w and h, so a prop follows the size in its description. Colours go
// through dull_, the dimming function the caller supplied.
void StageProps::piece(cairo_t* cr, const std::string& kind, const Rgb& colour, double w, double h) const {
    const Palette& p = palette_;
    // The radius keeps 6 px to the nearer edges, so round shapes stay off the cell's clip: a
    // 100x80 cell gives 34.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 6;
    auto shape = [&](const Rgb& c, const std::function<void()>& path) { paint::shape(cr, p, dull_(c), path); };
    auto star = [&](double x, double y, double outer, double inner, int points) {
        for (int k = 0; k < points * 2; ++k) {
            // Outer and inner points alternate, starting straight up, since y grows downwards in
            // cairo. Five points make ten corners, 36 degrees apart.
            const double a = -M_PI / 2 + k * M_PI / points, rr = k % 2 ? inner : outer;
            if (k == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
            else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
        }
        cairo_close_path(cr);
    };
    if (kind == "star") {
        shape(colour, [&] { star(cx, cy, r, r * 0.45, 5); });
    } else if (kind == "sun") {
        shape(colour, [&] { star(cx, cy, r, r * 0.72, 12); });
        shape(colour.highlight(), [&] { paint::ellipse(cr, cx, cy, r * 0.55, r * 0.55); });
    } else if (kind == "cloud" || kind == "mist") {
        Rgb c = colour;
        // Mist is the cloud's shape at 0.4 alpha. It depends on dull_ passing alpha through, as
        // the stage builder's function does.
        if (kind == "mist") c.a = 0.4;
        shape(c, [&] {
            paint::ellipse(cr, cx, cy + h * 0.05, w * 0.24, h * 0.36);
            paint::ellipse(cr, cx - w * 0.22, cy + h * 0.14, w * 0.2, h * 0.26);
            paint::ellipse(cr, cx + w * 0.24, cy + h * 0.15, w * 0.2, h * 0.24);
        });
    } else if (kind == "lantern") {
        paint::limb(cr, p, dull_(p["outline"]), 4, {cx, 2, cx, h * 0.2});
        shape(colour, [&] { paint::ellipse(cr, cx, h * 0.55, w * 0.4, h * 0.34); });
        shape(p["gold"], [&] { cairo_rectangle(cr, cx - w * 0.22, h * 0.18, w * 0.44, h * 0.08); });
        shape(p["gold"], [&] { cairo_rectangle(cr, cx - w * 0.22, h * 0.84, w * 0.44, h * 0.08); });
    } else if (kind == "moon") {
        shape(colour, [&] { paint::ellipse(cr, cx, cy, r, r); });
        // Offsets and sizes are fractions of the moon's radius. The first spot reaches furthest,
        // 0.36 + 0.18 = 0.54, so the spots stay well inside the disc.
        for (auto [dx, dy, s] : {std::tuple{-0.3, -0.2, 0.18}, {0.25, 0.1, 0.12}, {-0.05, 0.4, 0.1}})
            shape(colour.shade(), [&] { paint::ellipse(cr, cx + dx * r, cy + dy * r, s * r, s * r); });
    } else if (kind == "disco") {
        paint::limb(cr, p, dull_(p["outline"]), 4, {cx, 0, cx, h * 0.15});
        shape(colour, [&] { paint::ellipse(cr, cx, h * 0.57, r * 0.85, r * 0.85); });
        cairo_save(cr);
        paint::set(cr, dull_(p["outline"]).mix(dull_(colour), 0.5));
        cairo_set_line_width(cr, 2);
        for (int k = -3; k <= 3; ++k) {
            cairo_move_to(cr, cx + k * r * 0.24, h * 0.57 - r * 0.8);
            cairo_line_to(cr, cx + k * r * 0.24, h * 0.57 + r * 0.8);
            cairo_move_to(cr, cx - r * 0.8, h * 0.57 + k * r * 0.24);
            cairo_line_to(cr, cx + r * 0.8, h * 0.57 + k * r * 0.24);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (kind == "speaker") {
        shape(colour, [&] { paint::roundedRect(cr, 6, 6, w - 12, h - 12, 12); });
        for (double y : {h * 0.3, h * 0.68}) {
            // The upper cone is the smaller one: in a 100x200 cell the radii are 16 and 26.
            const double rr = std::min(w, h) * (y < cy ? 0.16 : 0.26);
            shape(p["steel"], [&] { paint::ellipse(cr, cx, y, rr, rr); });
            shape(p["night"], [&] { paint::ellipse(cr, cx, y, rr * 0.4, rr * 0.4); });
        }
    } else if (kind == "lamp") {
        paint::limb(cr, p, dull_(p["outline"]), 4, {cx, 0, cx, h * 0.3});
        shape(colour, [&] {
            cairo_move_to(cr, cx - w * 0.16, h * 0.3);
            cairo_line_to(cr, cx + w * 0.16, h * 0.3);
            cairo_line_to(cr, cx + w * 0.42, h * 0.9);
            cairo_line_to(cr, cx - w * 0.42, h * 0.9);
            cairo_close_path(cr);
        });
        shape(p["cream"], [&] { paint::ellipse(cr, cx, h * 0.9, w * 0.2, h * 0.06); });
    } else if (kind == "gear") {
        shape(colour, [&] {
            for (int k = 0; k < 32; ++k) {
                // Same pairing of points as a square wave around the circle: 32 points, four to a
                // tooth, give 8 teeth.
                const double a = k * M_PI / 16, rr = (k / 2) % 2 == 0 ? r : r * 0.8;
                if (k == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
                else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            }
            cairo_close_path(cr);
        });
        shape(p["night"], [&] { paint::ellipse(cr, cx, cy, r * 0.28, r * 0.28); });
        // A spoke, so the turn shows.
        shape(colour.shade(), [&] { cairo_rectangle(cr, cx + r * 0.3, cy - r * 0.08, r * 0.4, r * 0.16); });
    } else if (kind == "fan") {
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2;
            shape(colour, [&] {
                // cairo leaves the current path out of what save and restore cover. The blade
                // therefore stays where it was turned to, while the rotation itself is gone when
                // the path function returns and cannot add up over the four blades.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, a);
                paint::ellipse(cr, r * 0.5, 0, r * 0.48, r * 0.18);
                cairo_restore(cr);
            });
        }
        shape(p["steel"], [&] { paint::ellipse(cr, cx, cy, r * 0.16, r * 0.16); });
    } else if (kind == "cup") {
        shape(colour, [&] {
            cairo_move_to(cr, w * 0.18, h * 0.22);
            cairo_line_to(cr, w * 0.82, h * 0.22);
            cairo_line_to(cr, w * 0.72, h * 0.94);
            cairo_line_to(cr, w * 0.28, h * 0.94);
            cairo_close_path(cr);
        });
        paint::limb(cr, p, dull_(p["pink"]), 10, {w * 0.56, h * 0.3, w * 0.66, 4});
        for (double x : {0.38, 0.5, 0.62})
            shape(p["night"], [&] { paint::ellipse(cr, w * x, h * 0.82, w * 0.05, w * 0.05); });
    } else if (kind == "bell") {
        paint::limb(cr, p, dull_(p["outline"]), 4, {cx, 0, cx, h * 0.2});
        shape(colour, [&] {
            cairo_move_to(cr, cx - w * 0.1, h * 0.2);
            cairo_curve_to(cr, cx - w * 0.34, h * 0.3, cx - w * 0.3, h * 0.7, cx - w * 0.44, h * 0.82);
            cairo_line_to(cr, cx + w * 0.44, h * 0.82);
            cairo_curve_to(cr, cx + w * 0.3, h * 0.7, cx + w * 0.34, h * 0.3, cx + w * 0.1, h * 0.2);
            cairo_close_path(cr);
        });
        shape(p["gold"], [&] { paint::ellipse(cr, cx, h * 0.88, w * 0.08, w * 0.08); });
    } else if (kind == "metronome") {
        shape(colour, [&] {
            cairo_move_to(cr, cx - w * 0.12, h * 0.06);
            cairo_line_to(cr, cx + w * 0.12, h * 0.06);
            cairo_line_to(cr, cx + w * 0.4, h * 0.94);
            cairo_line_to(cr, cx - w * 0.4, h * 0.94);
            cairo_close_path(cr);
        });
        paint::limb(cr, p, dull_(p["cream"]), 8, {cx, h * 0.78, cx + w * 0.18, h * 0.16});
        // The weight's middle is at cx + 0.12 w and 0.4 h; the arm passes that height at about cx
        // + 0.11 w, so the weight sits on it. Move the arm and this has to follow.
        shape(p["gold"], [&] { paint::roundedRect(cr, cx + w * 0.04, h * 0.36, w * 0.16, h * 0.08, 4); });
    } else if (kind == "drum") {
        shape(colour, [&] { cairo_rectangle(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.5); });
        shape(p["cream"], [&] { paint::ellipse(cr, cx, h * 0.3, w * 0.38, h * 0.12); });
        cairo_save(cr);
        paint::set(cr, dull_(p["gold"]));
        cairo_set_line_width(cr, 4);
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, w * (0.14 + k * 0.18), h * 0.36);
            cairo_line_to(cr, w * (0.22 + k * 0.18), h * 0.76);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (kind == "sign") {
        paint::limb(cr, p, dull_(p["outline"]), 4, {w * 0.3, 0, w * 0.3, h * 0.22});
        paint::limb(cr, p, dull_(p["outline"]), 4, {w * 0.7, 0, w * 0.7, h * 0.22});
        shape(colour, [&] { paint::roundedRect(cr, 6, h * 0.22, w - 12, h * 0.72, 14); });
        shape(colour.highlight(), [&] { paint::roundedRect(cr, 22, h * 0.34, w - 44, h * 0.48, 10); });
    } else if (kind == "balloon") {
        // The string starts at 0.7 h and the balloon's lower end is at 0.72 h, so the balloon,
        // drawn second, covers the joint.
        paint::limb(cr, p, dull_(p["outline"]), 3, {cx, h * 0.7, cx - 8, h - 4});
        shape(colour, [&] { paint::ellipse(cr, cx, h * 0.38, w * 0.36, h * 0.34); });
    } else if (kind == "plane") {
        shape(colour, [&] {
            cairo_move_to(cr, 6, cy);
            cairo_line_to(cr, w - 6, cy - h * 0.3);
            cairo_line_to(cr, w * 0.45, cy + h * 0.36);
            cairo_close_path(cr);
        });
        shape(colour.shade(), [&] {
            cairo_move_to(cr, w * 0.45, cy + h * 0.36);
            cairo_line_to(cr, w - 6, cy - h * 0.3);
            cairo_line_to(cr, w * 0.5, cy + h * 0.05);
            cairo_close_path(cr);
        });
    } else {
        // A misspelt kind stops the run here instead of leaving an empty cell on the sheet.
        throw std::runtime_error("no drawing for the prop kind " + kind);
    }
}

void StageProps::draw(const std::string& scenery, const json& description, const std::filesystem::path& out) const {
    const json props = description.value("props", json::array());
    const std::vector<Cell> cells = layout(props);
    int width = 0, height = 0;
    for (const Cell& c : cells) {
        // The sheet is only as large as the cells need. The spark is there even without props, so
        // the smallest sheet is 32x32 and never empty.
        width = std::max(width, c.x + c.w);
        height = std::max(height, c.y + c.h);
    }
    Picture sheet(width, height);
    cairo_t* cr = sheet.cr();
    json frames = json::array();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        cairo_save(cr);
        // The clip is set in sheet coordinates before the origin moves to the cell, and keeps a
        // drawing that is too large out of its neighbours, which touch it without a gap. The
        // restore must undo both, or the next cell would be clipped to this one and shifted twice.
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        cairo_clip(cr);
        cairo_translate(cr, c.x, c.y);
        // Cell i belongs to prop i; the one index beyond the props is the spark.
        if (i < props.size()) {
            piece(cr, props[i].at("kind").get<std::string>(), palette_[props[i].value("colour", "white")], c.w, c.h);
        } else {
            // The burst's spark: white, so each burst tints it its own colour.
            paint::shape(cr, palette_, palette_["white"], [&] { paint::ellipse(cr, c.w / 2.0, c.h / 2.0, c.w / 2.0 - 4, c.h / 2.0 - 4); }, false);
        }
        cairo_restore(cr);
        // Catches a drawing that came out too small or outside its cell. Files are written after
        // the loop, so a failure here writes nothing for this scenery.
        if (sheet.coverage(c.x, c.y, c.w, c.h) < 0.05) throw std::runtime_error(scenery + ": the prop " + c.name + " is almost empty");
        frames.push_back({{"name", c.name}, {"rect", {c.x, c.y, c.w, c.h}}});
    }
    const std::filesystem::path dir = out / "maps" / scenery;
    sheet.writePng(dir / "props.png");
    // At 100 pixels per unit a prop 200 px wide is 2 units wide on the stage, before its own
    // scale.
    OutputFile::write(dir / "props.json", json{{"pixelsPerUnit", 100}, {"frames", frames}}.dump(1) + "\n");
    // Both controllers are written for each scenery, whether or not a prop uses them, so the paths
    // made in objects() have a target.
    OutputFile::write(dir / "beat.controller", beatController().dump(1) + "\n");
    OutputFile::write(dir / "show.controller", showController().dump(1) + "\n");
}

// Turns each prop's optional keys into components. The paths assume that the caller hangs the
// returned objects under a child of the root named "Scenery". Paths of props that react to the
// beat are appended to beatObjects, which the caller passes on to MapData.
json StageProps::objects(const std::string& scenery, const json& description, const std::string& root,
                         json& beatObjects) const {
    const std::string base = root + "/Scenery/";
    const std::string sheet = "maps/" + scenery + "/props/";
    const json cue = description.value("cue", json::object());
    json objects = json::array();
    for (const auto& prop : description.value("props", json::array())) {
        const std::string name = prop.at("name").get<std::string>();
        json components = json::array();
        // The default of -18 is just in front of the stage's floor at -19 and backdrop at -20.
        components.push_back({{"type", "SpriteRenderer"}, {"sprite", sheet + name}, {"sortingOrder", prop.value("order", -18)}});
        if (prop.contains("rotate")) components.push_back({{"type", "RotationLoop"}, {"turnDuration", prop["rotate"]}});
        if (prop.contains("sway"))
            components.push_back({{"type", "MovingLoop"}, {"amplitude", prop["sway"][0]}, {"speed", prop["sway"][1]}});
        // Four numbers in order: shortest delay, longest delay, duration and the strength on the
        // third axis; the other two axes stay at 0.
        if (prop.contains("shake")) {
            const json& s = prop["shake"];
            components.push_back({{"type", "ShakeRandom"},
                                  {"minDelay", s[0]},
                                  {"maxDelay", s[1]},
                                  {"duration", s[2]},
                                  {"strength", {0, 0, s[3]}}});
        }
        if (prop.contains("parallax"))
            components.push_back({{"type", "ParallaxBackground"}, {"parallaxEffectMultiplier", prop["parallax"]}});
        // One beat receiver an object: the clock only calls the first.
        if (prop.contains("pulse")) {
            // Three numbers: scale x, scale y and time. A prop with both "pulse" and "flash" gets
            // the pulse alone, because flash is the else branch.
            const json& s = prop["pulse"];
            components.push_back({{"type", "ImageScaleTick"}, {"scale", {s[0], s[1]}}, {"time", s[2]}});
            beatObjects.push_back(base + name);
        } else if (prop.value("flash", false)) {
            components.push_back({{"type", "Animator"}, {"controller", "maps/" + scenery + "/beat"}});
            // The object names itself as the animator to trigger, and "Beat" must match the
            // parameter in beatController().
            components.push_back({{"type", "AnimationTick"}, {"animators", json::array({base + name})}, {"triggerName", "Beat"}});
            beatObjects.push_back(base + name);
        }
        json object = {{"name", name},
                       {"position", {prop.at("at")[0], prop.at("at")[1], 0}},
                       {"components", components}};
        if (prop.contains("scale")) object["scale"] = {prop["scale"][0], prop["scale"][1], 1};
        if (cue.value("show", "") == name) {
            // This prop starts at zero scale and waits for the trigger that cue() sends.
            object["components"].push_back({{"type", "Animator"}, {"controller", "maps/" + scenery + "/show"}});
            const json& burst = cue.value("burst", json::object());
            const Rgb tint = palette_[burst.value("colour", "white")];
            // One burst of 36 sparks at time 0 and no steady stream; the maximum of 48 leaves room
            // for it. The duration of 0.2 covers the emission, while the sparks live on for 1.2.
            // They take the tint from startColor, and colorOverLifetime runs from white to clear
            // white, so it fades them without changing their hue.
            json effects = {{{"type", "ParticleSystem"},
                             {"playOnAwake", false},
                             {"looping", false},
                             {"duration", 0.2},
                             {"startLifetime", 1.2},
                             {"startSpeed", 3.2},
                             {"startSize", 0.18},
                             {"startColor", rgbaOf(tint)},
                             {"gravityModifier", 0.35},
                             {"maxParticles", 48},
                             {"rateOverTime", 0},
                             {"bursts", json::array({{{"time", 0}, {"count", 36}}})},
                             {"direction", 90},
                             {"spreadAngle", 180},
                             {"shapeRadius", 0.2},
                             {"simulateInWorldSpace", true},
                             {"colorOverLifetime", {json::array({0, "#FFFFFF"}), json::array({1, json::array({1, 1, 1, 0})})}},
                             {"sprite", sheet + "spark"},
                             // In front of the scenery, behind the characters.
                             {"sortingOrder", -10}}};
            // playOnAwake is off above, so the start is tied to the child being switched on.
            effects.push_back({{"type", "PlayOnEnable"}, {"soundName", burst.value("soundName", "")}});
            if (burst.contains("clips")) effects.push_back({{"type", "PlaySoundOnEnable"}, {"listAudioClip", burst["clips"]}});
            // Inactive at first and named "Burst", because the Shown clip finds it by that path
            // and turns it on.
            object["children"] = json::array({{{"name", "Burst"}, {"active", false}, {"components", effects}}});
        }
        objects.push_back(object);
    }
    return objects;
}

// Returns null without a cue, and the caller then adds no child. Otherwise builds a timer object
// whose children each do one thing when the time comes. "show" must be the name of a listed prop,
// since its path is built from the name without a lookup.
json StageProps::cue(const json& description, const std::string& root) const {
    const std::string base = root + "/Scenery/";
    const json cue = description.value("cue", json::object());
    if (cue.empty()) return nullptr;
    // The timed moment of the song: the piece shows itself and the stage sounds.
    const std::string at = root + "/Cue/";
    json list = json::array();
    json children = json::array();
    if (cue.contains("show")) {
        children.push_back({{"name", "Show"},
                            {"components",
                             {{{"type", "AnimationTrigger"}, {"animators", json::array({base + cue["show"].get<std::string>()})}, {"triggerName", "Show"}}}}});
        list.push_back(at + "Show");
    }
    if (cue.contains("sound")) {
        children.push_back({{"name", "Sound"},
                            {"components", {{{"type", "PlaySoundTrigger"}, {"listAudioClip", json::array({"Audio/" + cue["sound"].get<std::string>()})}}}}});
        list.push_back(at + "Sound");
    }
    // The timer reaches its children through the paths collected in `list`, so a part left out of
    // the cue is missing from both. Without a time the cue comes at 6.
    return {{"name", "Cue"},
            {"components", {{{"type", "TimeMusicTrigger"}, {"timeTrigger", cue.value("time", 6.0)}, {"listTrigger", list}}}},
            {"children", children}};
}

}  // namespace contentgen
