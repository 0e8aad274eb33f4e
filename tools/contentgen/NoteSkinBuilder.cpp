/*
 * Builds one note skin: a sheet picture of tiles, a list of the frames in it, and the prefab
 * descriptions that refer to those frames by name. First a list of named drawing functions is
 * filled, then the sheet is sized from its length and each function paints into its own cell.
 * Tiles are drawn pointing up and turned for their lane. The frame names and object paths tie the
 * outputs together, so a name changed in one place has to be changed in the others.
 */
#include "NoteSkinBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "CharacterBuilder.h"
#include "OutputFile.h"

namespace contentgen {

namespace {
using nlohmann::json;

// Up is drawn; the lanes turn it: left, down, up, right.
const double kLaneTurn[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};

}  // namespace

// An id is required and its absence throws, since it names the output files and the root object.
// Without a shape the skin gets arrows.
NoteSkinBuilder::NoteSkinBuilder(const Palette& palette, nlohmann::json description)
    : palette_(palette), d_(std::move(description)) {
    id_ = d_.at("id").get<std::string>();
    shape_ = d_.value("shape", "arrow");
}

// The outline of a head of radius r about the origin, pointing up.
static void headPath(cairo_t* cr, const std::string& shape, double r) {
    // The path is left for the caller to fill or stroke, so the same outline serves the tile, its
    // halo and the inner ring.
    if (shape == "gem") {
        cairo_move_to(cr, 0, -r);
        cairo_line_to(cr, r, 0);
        cairo_line_to(cr, 0, r);
        cairo_line_to(cr, -r, 0);
        cairo_close_path(cr);
    } else if (shape == "bubble") {
        paint::ellipse(cr, 0, 0, r, r);
    } else {
        // The arrow's corners are laid out for a radius of 50 and scaled from there: r = 52 gives
        // a factor of 1.04, with the tip at -52 and the wings at about 50 to either side.
        const double s = r / 50.0;
        cairo_move_to(cr, 0, -50 * s);
        cairo_line_to(cr, 48 * s, 2 * s);
        cairo_line_to(cr, 20 * s, 2 * s);
        cairo_line_to(cr, 20 * s, 46 * s);
        cairo_line_to(cr, -20 * s, 46 * s);
        cairo_line_to(cr, -20 * s, 2 * s);
        cairo_line_to(cr, -48 * s, 2 * s);
        cairo_close_path(cr);
    }
}

// The lane mark inside a gem or bubble: a chevron pointing up.
static void chevron(cairo_t* cr, double r) {
    // The path stays open, as it is meant for stroking. With r = 52 it rises from about (-22, 10)
    // to (0, -13) and falls again on the right.
    cairo_move_to(cr, -r * 0.42, r * 0.2);
    cairo_line_to(cr, 0, -r * 0.25);
    cairo_line_to(cr, r * 0.42, r * 0.2);
}

// Paints around the origin, so the caller first moves it to the middle of the cell. The halo goes
// underneath, then the tile, then the ring or chevron on top. A missing lane entry in the
// description throws.
void NoteSkinBuilder::head(cairo_t* cr, int lane, bool opponent, double glow) const {
    const Rgb laneColour = palette_[d_.at("lanes").at(lane).get<std::string>()];
    const Rgb fill = opponent ? palette_[d_.value("opponent", "steel")] : laneColour;
    const double r = 52;
    cairo_save(cr);
    // Turns everything that follows, the mark included. In lane 0 the quarter turn back takes the
    // tip from (0, -52) to (-52, 0), which points left.
    cairo_rotate(cr, kLaneTurn[lane]);
    if (glow > 0) {
        cairo_save(cr);
        cairo_new_path(cr);
        // The halo's path lies 4 px outside the tile and is drawn first, so the tile covers the
        // inner part of the stroke and only the outer glow remains.
        headPath(cr, shape_, r + 4);
        paint::set(cr, {1, 1, 1, 0.55 * glow});
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    paint::shape(cr, palette_, fill, [&] { headPath(cr, shape_, r); });
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (opponent) {
        // The opponent's tiles: grey with a ring of the lane's colour, no lane mark of their own.
        cairo_new_path(cr);
        // The ring repeats the tile's own shape at 0.62 of its radius, about 32 px.
        headPath(cr, shape_, r * 0.62);
        paint::set(cr, laneColour);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    } else if (shape_ != "arrow") {
        cairo_new_path(cr);
        chevron(cr, r);
        paint::set(cr, palette_["white"]);
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Frames 0 and 1 are the two steps of a press and frame 2 is the resting look. Like head, it
// expects the origin at the middle of the cell. One path serves all the layers, which is why each
// step but the last preserves it.
void NoteSkinBuilder::key(cairo_t* cr, int lane, int frame) const {
    const Rgb laneColour = palette_[d_.at("lanes").at(lane).get<std::string>()];
    // The first press frame is 4 px larger than the others, so the key pops out and settles back.
    const double r = frame == 0 ? 54 : 50;
    cairo_save(cr);
    cairo_rotate(cr, kLaneTurn[lane]);
    cairo_new_path(cr);
    headPath(cr, shape_, r);
    if (frame == 2) {
        // At rest: a dark hollow of the lane's colour, so falling heads show over it.
        paint::set(cr, palette_["night"].mix({0, 0, 0, 0}, 0.3));
        cairo_fill_preserve(cr);
        paint::set(cr, laneColour.mix(palette_["white"], 0.15));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        paint::set(cr, palette_.outline());
        // A thin dark line along the middle of the 7 px coloured stroke, splitting it in two.
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        const Rgb fill = frame == 0 ? laneColour.mix(palette_["white"], 0.55) : laneColour.mix(palette_["white"], 0.2);
        // The white halo goes on before the fill, which hides its inner half. It fades from 0.7 to
        // 0.35 between the two press frames.
        paint::set(cr, {1, 1, 1, frame == 0 ? 0.7 : 0.35});
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        paint::set(cr, fill);
        cairo_fill_preserve(cr);
        paint::set(cr, palette_.outline());
        cairo_set_line_width(cr, paint::kOutline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The items are only described at first and painted once their number is known. Their order sets
// the cell each one gets, while the frame list carries the names that the prefabs look up.
void NoteSkinBuilder::build(const std::filesystem::path& out) const {
    constexpr int kColumns = 8;
    std::vector<std::pair<std::string, std::function<void(cairo_t*, json&)>>> items;
    const int c = kCell;
    for (int opponent = 0; opponent < 2; ++opponent)
        for (int lane = 0; lane < 4; ++lane)
            items.push_back({(opponent ? "ophead" : "head") + std::to_string(lane), [=, this](cairo_t* cr, json&) {
                                 cairo_translate(cr, c / 2.0, c / 2.0);
                                 head(cr, lane, opponent == 1, 0);
                             }});
    // Bodies and tails: 64 px wide bars, the same along their length so they stretch cleanly.
    for (const char* kind : {"body", "hold", "tail", "opbody", "optail"}) {
        for (int lane = 0; lane < 4; ++lane) {
            // The drawing functions run after these loops have ended, so they capture name and
            // lane by value.
            const std::string k = kind;
            items.push_back({k + std::to_string(lane), [=, this](cairo_t* cr, json& frame) {
                                 const bool op = k.rfind("op", 0) == 0;
                                 // The kind is read from its name: "optail" is both an opponent's
                                 // piece and a tail, while "hold" is neither and takes the lane's
                                 // colour, lightened.
                                 const bool tail = k.find("tail") != std::string::npos;
                                 Rgb fill = op ? palette_[d_.value("opponent", "steel")]
                                               : palette_[d_.at("lanes").at(lane).get<std::string>()];
                                 if (k == "hold") fill = fill.mix(palette_["white"], 0.5);
                                 else fill = fill.mix(palette_["night"], 0.15);
                                 fill.a = 0.92;
                                 // The bar itself is 48 px wide and centred in the cell; its side
                                 // rails are stroked along the edges.
                                 const double x = c / 2.0 - 24, w = 48;
                                 // A tail's rounded end is at the image's foot: the tile flips its cap, so
                                 // the foot lands on the top end of the tile.
                                 const double top = 0, height = tail ? c - 16 : c;
                                 cairo_new_path(cr);
                                 // The shape begins 30 px above the cell, more than its corner
                                 // radius of 24, so the upper corners are clipped away. The top
                                 // edge stays straight to meet the body, and only the foot is
                                 // round.
                                 if (tail) paint::roundedRect(cr, x, top - 30, w, height + 30, 24);
                                 else cairo_rectangle(cr, x, top, w, height);
                                 paint::set(cr, fill);
                                 cairo_fill(cr);
                                 // Rails down both sides and a brighter stripe in the middle.
                                 paint::set(cr, palette_.outline());
                                 cairo_set_line_width(cr, paint::kOutline);
                                 if (tail) {
                                     cairo_new_path(cr);
                                     paint::roundedRect(cr, x, top - 30, w, height + 30, 24);
                                     cairo_stroke(cr);
                                 } else {
                                     // Only the long sides are stroked. A line across the ends
                                     // would show as a seam where body and tail meet.
                                     cairo_move_to(cr, x, 0);
                                     cairo_line_to(cr, x, c);
                                     cairo_move_to(cr, x + w, 0);
                                     cairo_line_to(cr, x + w, c);
                                     cairo_stroke(cr);
                                 }
                                 // On a tail the stripe stops 18 px before the foot, so it does
                                 // not run into the rounded end.
                                 cairo_rectangle(cr, c / 2.0 - 6, 0, 12, tail ? height - 18 : c);
                                 paint::set(cr, fill.highlight());
                                 cairo_fill(cr);
                                 // Given relative to the cell; the packing loop below adds the
                                 // cell's position. It keeps the bar and 2 px on each side, over
                                 // the full height.
                                 frame["rect"] = {int(x) - 2, 0, int(w) + 4, c};
                                 // A tail ends 16 px above the cell's lower edge, and 16 / c is
                                 // that empty strip as a share of the cell, so the pivot sits at
                                 // the rounded end. Other pieces pivot in the middle.
                                 frame["pivot"] = {0.5, tail ? 16.0 / c : 0.5};
                             }});
        }
    }
    for (int lane = 0; lane < 4; ++lane)
        for (int f = 0; f < 3; ++f) {
            // The order has to match the frame numbers that key understands.
            const char* names[3] = {"-press0", "-press1", "-rest"};
            items.push_back({"key" + std::to_string(lane) + names[f], [=, this](cairo_t* cr, json&) {
                                 cairo_translate(cr, c / 2.0, c / 2.0);
                                 key(cr, lane, f);
                             }});
        }
    items.push_back({"spark", [=, this](cairo_t* cr, json&) {
                         cairo_translate(cr, c / 2.0, c / 2.0);
                         cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 4, 0, 0, 56);
                         cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
                         cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
                         cairo_set_source(cr, glow);
                         // Paints the whole cell, held in by the packing loop's clip. Beyond
                         // radius 56 the gradient stays fully transparent.
                         cairo_paint(cr);
                         cairo_pattern_destroy(glow);
                         cairo_new_path(cr);
                         for (int k = 0; k < 8; ++k) {
                             // Eight corners alternate between 58 and 12, which makes a
                             // four-pointed star with one point straight up.
                             const double r = k % 2 == 0 ? 58 : 12, a = k * M_PI / 4;
                             if (k == 0) cairo_move_to(cr, r * std::sin(a), -r * std::cos(a));
                             else cairo_line_to(cr, r * std::sin(a), -r * std::cos(a));
                         }
                         cairo_close_path(cr);
                         paint::set(cr, {1, 1, 1, 1});
                         cairo_fill(cr);
                     }});

    // Rounds up so that a part-filled row still gets its space: 41 items in 8 columns need (41 +
    // 7) / 8 = 6 rows.
    const int rows = int((items.size() + kColumns - 1) / kColumns);
    Picture picture(c * kColumns, c * rows);
    json frames = json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Fills row by row: item 10 goes to column 2 of row 1.
        const int x = int(i % kColumns) * c, y = int(i / kColumns) * c;
        cairo_t* cr = picture.cr();
        json frame = {{"name", items[i].first}};
        // Each item paints as if its cell were the whole picture. The clip keeps it from spilling
        // into its neighbours, and the restore removes clip and offset before the next one.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, c, c);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        items[i].second(cr, frame);
        cairo_restore(cr);
        // An item that set its own rect has it moved from cell to sheet coordinates; the others
        // take their full cell.
        if (frame.contains("rect")) {
            frame["rect"][0] = frame["rect"][0].get<int>() + x;
            frame["rect"][1] = frame["rect"][1].get<int>() + y;
        } else {
            frame["rect"] = {x, y, c, c};
        }
        frames.push_back(frame);
    }
    picture.writePng(out / "notes" / (id_ + ".png"));
    OutputFile::write(out / "notes" / (id_ + ".json"), json{{"pixelsPerUnit", 100}, {"frames", frames}}.dump(1) + "\n");
    OutputFile::write(out / "notes" / (id_ + ".prefab"), prefab().dump(1) + "\n");
    templates(out);
}

// The prefab paths name the files that templates writes under notes/<id>/, and hitLine names the
// child created below, so these names have to stay in step.
json NoteSkinBuilder::prefab() const {
    const std::string root = objectNameOf(id_);
    const std::string dir = "notes/" + id_ + "/";
    return {{"name", root},
            {"components",
             json::array({{{"type", "NoteThemeData"},
                           {"hitLine", root + "/HitLine"},
                           {"shortBox", {{"prefab", dir + "ShortBox"}}},
                           {"longBox", {{"prefab", dir + "LongBox"}}}}})},
            {"children", json::array({{{"name", "HitLine"}, {"prefab", dir + "HitLine"}}})}};
}

// The tile templates and the hit line: the tile's anchor is its foot; the code scales a short
// tile by the note size and stretches a long tile's bodies to its length, the caps countering
// it. Heads are drawn 1.3 units across on the 1.6-unit lanes.
void NoteSkinBuilder::templates(const std::filesystem::path& out) const {
    // Builds the reference to a frame on the sheet; it has to use the exact frame names given in
    // build.
    auto sprite = [&](const std::string& frame) { return "notes/" + id_ + "/" + frame; };
    // The place in the list is the lane number, so the order matters.
    auto four = [&](const std::string& part) {
        json list = json::array();
        for (int lane = 0; lane < 4; ++lane) list.push_back(sprite(part + std::to_string(lane)));
        return list;
    };
    // The orders used below put the resting keys at 4, bodies at 5, tail caps at 6 and heads at
    // 10, so heads show over everything else.
    auto renderer = [&](const std::string& frame, int order, const char* colour) {
        return json{{"type", "SpriteRenderer"}, {"sprite", sprite(frame)}, {"sortingOrder", order}, {"color", colour}};
    };
    auto write = [&](const std::string& name, const json& object) {
        OutputFile::write(out / "notes" / id_ / (name + ".prefab"), object.dump(1) + "\n");
    };
    // The head starts with the sprite of lane 0, and the lists beside it hold those of all four
    // lanes. headRenderer is a path, so it depends on the child's name.
    write("ShortBox", {{"name", "ShortBox"},
                       {"components",
                        json::array({{{"type", "BoxBase"},
                                      {"headSprites", four("head")},
                                      {"opHeadSprites", four("ophead")},
                                      {"headRenderer", "ShortBox/Head"}}})},
                       {"children",
                        json::array({{{"name", "Head"}, {"scale", {0.8, 0.8, 1}}, {"components", json::array({renderer("head0", 10, "#FFFFFF")})}}})}});
    // The held body is drawn at full strength over the dimmer one at rest.
    auto body = [&](const char* name, bool active, const char* colour) {
        // The cap's y scale cancels the parent's and flips the image: 3 * -0.333 is about -1, so
        // it keeps its natural size, upside down. Changing the 3 alone would distort the cap.
        return json{{"name", name},
                    {"active", active},
                    {"scale", {1, 3, 1}},
                    {"children",
                     json::array({{{"name", "Trail"}, {"position", {0, 0.5, 0}}, {"components", json::array({renderer("body0", 5, colour)})}},
                                  {{"name", "Cap"}, {"position", {0, 1, 0}}, {"scale", {1, -0.333, 1}}, {"components", json::array({renderer("tail0", 6, colour)})}}})}};
    };
    // The renderer paths follow the names of the children that `body` makes, Trail and Cap.
    // HoldBody begins inactive, so only the dimmer LongBody shows at first.
    write("LongBox", {{"name", "LongBox"},
                      {"components",
                       json::array({{{"type", "BoxBase"},
                                     {"headSprites", four("head")},
                                     {"opHeadSprites", four("ophead")},
                                     {"bodySprites", four("body")},
                                     {"opBodySprites", four("opbody")},
                                     {"tailSprites", four("tail")},
                                     {"opTailSprites", four("optail")},
                                     {"longBody", "LongBox/LongBody"},
                                     {"holdBody", "LongBox/HoldBody"},
                                     {"headRenderer", "LongBox/Head"},
                                     {"bodyRenderer", "LongBox/LongBody/Trail"},
                                     {"tailRenderer", "LongBox/LongBody/Cap"},
                                     {"holdBodyRenderer", "LongBox/HoldBody/Trail"},
                                     {"holdTailRenderer", "LongBox/HoldBody/Cap"}}})},
                      {"children",
                       json::array({body("LongBody", true, "#C8C8D0E0"), body("HoldBody", false, "#FFFFFF"),
                                    {{"name", "Head"}, {"scale", {1.28, 1.28, 1}}, {"components", json::array({renderer("head0", 10, "#FFFFFF")})}}})}});
    json lanes = json::array();
    for (int lane = 0; lane < 4; ++lane) {
        const std::string k = "key" + std::to_string(lane);
        // Subtracting 1.5 centres the four keys on the line's origin, at -1.5, -0.5, 0.5 and 1.5
        // lane spacings. The three sprites of a press last 0.06 each, 0.18 in all, and run once.
        lanes.push_back(
            {{"name", "Lane" + std::to_string(lane)},
             {"position", {(lane - 1.5) * kLaneSpacing, 0, 0}},
             {"scale", {1.28, 1.28, 1}},
             {"components",
              json::array({renderer(k + "-rest", 4, "#FFFFFF"),
                           // A tap plays the press frames and ends on the resting look, which Stop also shows.
                           {{"type", "ImageAnimate"},
                            {"frames", {sprite(k + "-press0"), sprite(k + "-press1"), sprite(k + "-rest")}},
                            {"frameTime", 0.06},
                            {"loop", false},
                            {"playOnStart", false}}})}});
    }
    // The whole line swells a little on each beat. Its resting size is written out: the beats
    // start while the line still waits hidden for the opening to end, before it could take it.
    write("HitLine", {{"name", "HitLine"},
                      {"components", json::array({{{"type", "ImageScaleTick"}, {"scale", {1.04, 1.04}}, {"time", 0.1}, {"baseScale", {1, 1}}}})},
                      {"children", lanes}});
}

}  // namespace contentgen
