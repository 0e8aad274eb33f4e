/*
 * Paints each scenery's back and floor pictures with cairo and builds, as JSON, a stage prefab for
 * each listed song plus a fallback. scenery() layers sky, far(), near() and a shade into one
 * picture, floor() into another, and leaves the moving props to StageProps. stages() reads the
 * song list, chooses scenery, companion and opening for each song and writes what stage() returns.
 * The two halves meet through paths: stage() names sprites under maps/ that scenery() writes, so a
 * name changed in one must change in the other.
 */
#include "StageBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>
#include <tuple>

#include "OutputFile.h"
#include "Random.h"
#include "StageProps.h"
#include "StageSequences.h"

namespace contentgen {

namespace {
using nlohmann::json;

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// Xors in each byte, then multiplies; unsigned overflow wraps by definition. A name gives the same
// seed in each run, so a motif keeps its layout between builds, and changing a constant here would
// move the randomly placed shapes. Reading bytes as unsigned char keeps those above 127 from
// turning negative.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

// The palette is held by reference and must outlive the builder; the description is owned.
StageBuilder::StageBuilder(const Palette& palette, nlohmann::json description)
    : palette_(palette), d_(std::move(description)) {}

// Scenery sits behind everything that matters: greyed and darkened so tiles and characters
// stand out in front of it.
Rgb StageBuilder::dull(const Rgb& c) const {
    // The grey is the plain mean of the channels. A neutral colour shows the scaling alone: white
    // (1, 1, 1) ends at (0.78, 0.78, 0.82), slightly blue. Alpha comes from the input, so a
    // translucent colour keeps its translucency.
    const double grey = (c.r + c.g + c.b) / 3;
    Rgb g{grey, grey, grey, c.a};
    Rgb out = c.mix(g, 0.35);
    return {out.r * 0.78, out.g * 0.78, out.b * 0.82, c.a};
}

// Draws one motif into the back picture. The seed depends on the motif alone, so two sceneries
// that share a motif share its layout and differ by tint. An unknown motif matches no branch and
// draws nothing, which is how the default "none" works. An extra random draw inside a loop shifts
// the shapes after it.
void StageBuilder::far(cairo_t* cr, const std::string& motif, const Rgb& tint) const {
    Random random(seedOf(motif));
    const Palette& p = palette_;
    const double ground = kBackHeight - 40;
    auto shape = [&](const Rgb& c, const std::function<void()>& path) { paint::shape(cr, p, dull(c), path, false); };
    if (motif == "clouds") {
        for (int i = 0; i < 9; ++i) {
            const double x = random.uniform(0, kBackWidth), y = random.uniform(120, 700), s = random.uniform(0.6, 1.4);
            shape(p["white"], [&] {
                paint::ellipse(cr, x, y, 90 * s, 40 * s);
                paint::ellipse(cr, x - 60 * s, y + 10 * s, 60 * s, 30 * s);
                paint::ellipse(cr, x + 60 * s, y + 12 * s, 55 * s, 28 * s);
            });
        }
    } else if (motif == "houses" || motif == "roofs" || motif == "towers") {
        // Starts 20 px outside so the left edge cuts through the first house. A step is a width of
        // 110 to 190 plus a gap of 10 to 40, so 6 to 11 houses cover the 1280 px; the last may run
        // over the right edge.
        double x = -20;
        while (x < kBackWidth) {
            const double w = random.uniform(110, 190);
            const double h = motif == "towers" ? random.uniform(380, 700) : random.uniform(220, 380);
            // Roofs under the night sky are lit walls, so the dark singers in front still read.
            const Rgb wall = motif == "roofs" ? tint.mix(p["cream"], random.uniform(0.6, 0.7)) : tint.mix(p["night"], random.uniform(0.2, 0.5));
            shape(wall, [&] { cairo_rectangle(cr, x, ground - h, w, h); });
            if (motif != "towers") {
                shape(motif == "roofs" ? p["red"] : p["brown"], [&] {
                    cairo_move_to(cr, x - 16, ground - h + 4);
                    cairo_line_to(cr, x + w / 2, ground - h - 70);
                    cairo_line_to(cr, x + w + 16, ground - h + 4);
                    cairo_close_path(cr);
                });
            }
            // With the ground at 920, a 220 px house has its top at 700 and gets window rows at
            // 740 and 810; 880 is past the limit of 870. A 22 px wide window starts before x + w -
            // 30, so it ends at least 8 px inside the wall.
            for (double wy = ground - h + 40; wy < ground - 50; wy += 70)
                for (double wx = x + 20; wx < x + w - 30; wx += 45) {
                    cairo_rectangle(cr, wx, wy, 22, 30);
                    paint::set(cr, dull(random.chance(0.5) ? p["yellow"] : p["charcoal"]));
                    cairo_fill(cr);
                }
            x += w + random.uniform(10, 40);
        }
    } else if (motif == "hills") {
        for (int layer = 0; layer < 2; ++layer) {
            const Rgb c = tint.mix(p["white"], layer == 0 ? 0.35 : 0.0);
            shape(c, [&] {
                cairo_move_to(cr, 0, ground);
                for (int i = 0; i <= 8; ++i) {
                    const double x = i * kBackWidth / 8.0;
                    // Nine points 160 px apart, joined by straight lines. The sine swings 90 px
                    // each way, so the nearer layer stays between ground - 230 and ground - 50 and
                    // never dips under the ground line. Adding layer to the angle keeps the two
                    // crests from running parallel.
                    cairo_line_to(cr, x, ground - 260 + layer * 120 - 90 * std::sin(i * 1.3 + layer));
                }
                cairo_line_to(cr, kBackWidth, ground);
                cairo_close_path(cr);
            });
        }
    } else if (motif == "gears") {
        for (int i = 0; i < 7; ++i) {
            const double x = random.uniform(0, kBackWidth), y = random.uniform(200, 800), r = random.uniform(60, 140);
            shape(p["steel"], [&] {
                for (int k = 0; k < 24; ++k) {
                    // Integer k / 2 pairs the points: two on the full radius, two on 0.82 of it,
                    // and so on, so 24 points make 6 teeth.
                    const double a = k * M_PI / 12, rr = (k / 2) % 2 == 0 ? r : r * 0.82;
                    if (k == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
                    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
                }
                cairo_close_path(cr);
            });
            paint::ellipse(cr, x, y, r * 0.3, r * 0.3);
            paint::set(cr, dull(p["night"]));
            cairo_fill(cr);
        }
    } else if (motif == "blackboard") {
        shape(p["brown"], [&] { paint::roundedRect(cr, 240, 220, 800, 440, 16); });
        shape(p["green"].mix(p["night"], 0.6), [&] { cairo_rectangle(cr, 270, 250, 740, 380); });
        // Chalk staves, faint: anything shaped like a note would be mistaken for a tile.
        cairo_save(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_set_line_width(cr, 3);
        for (int staff = 0; staff < 2; ++staff)
            for (int k = 0; k < 5; ++k) {
                cairo_move_to(cr, 310, 320 + staff * 170 + k * 16);
                cairo_line_to(cr, 970, 320 + staff * 170 + k * 16);
            }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (motif == "shelves") {
        for (int row = 0; row < 3; ++row) {
            // The rounded boxes below start 80 px above the shelf and are 80 px tall, so they
            // stand exactly on it; these numbers must move together.
            shape(p["brown"], [&] { cairo_rectangle(cr, 80, 260 + row * 200, kBackWidth - 160, 22); });
            for (int k = 0; k < 10; ++k)
                shape(k % 2 ? p["cream"] : p["tea"], [&] {
                    paint::roundedRect(cr, 120 + k * 110, 180 + row * 200, 60, 80, 10);
                });
        }
    } else if (motif == "curtain") {
        // A twelfth of 1280 is not a whole pixel (106.67), so each strip runs 2 px into the next
        // to hide the seam antialiasing would leave.
        for (int k = 0; k < 12; ++k)
            shape(p["red"].mix(p["night"], 0.35), [&] { cairo_rectangle(cr, k * kBackWidth / 12.0, 0, kBackWidth / 12.0 + 2, ground); });
    }
}

// Works like far(), but paints over it in the same picture, so it must be called second. The seed
// is shifted by 7, so a name used in both places would not repeat the same random numbers.
void StageBuilder::near(cairo_t* cr, const std::string& motif, const Rgb& tint) const {
    Random random(seedOf(motif) + 7);
    const Palette& p = palette_;
    const double ground = kBackHeight - 40;
    auto shape = [&](const Rgb& c, const std::function<void()>& path) { paint::shape(cr, p, dull(c), path, false); };
    if (motif == "lanterns" || motif == "wires") {
        cairo_save(cr);
        paint::set(cr, dull(p["outline"]));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 0, 120);
        // The inner control points sit at thirds of the width, which makes x grow evenly along the
        // curve: at t = 0.3 the wire is at 0.3 of the width. The lamps below rely on that when
        // they take x straight from t.
        cairo_curve_to(cr, kBackWidth / 3.0, 260, 2 * kBackWidth / 3.0, 260, kBackWidth, 120);
        cairo_stroke(cr);
        cairo_restore(cr);
        const char* colours[3] = {"red", "yellow", "green"};
        for (int i = 1; i < 10; ++i) {
            const double t = i / 10.0, x = t * kBackWidth;
            const double y = 120 + 3 * t * (1 - t) * 140 * 4 / 3;
            if (motif == "lanterns") shape(p[colours[i % 3]], [&] { paint::ellipse(cr, x, y + 30, 24, 30); });
            else shape(p[i % 2 ? "lime" : "orange"], [&] { paint::ellipse(cr, x, y + 8, 9, 9); });
        }
    } else if (motif == "stars") {
        for (int i = 0; i < 40; ++i) {
            paint::ellipse(cr, random.uniform(0, kBackWidth), random.uniform(0, 500), 3, 3);
            paint::set(cr, dull(p["yellow"]));
            cairo_fill(cr);
        }
        shape(p["cream"], [&] { paint::ellipse(cr, 1040, 150, 60, 60); });
    } else if (motif == "kites") {
        for (int i = 0; i < 3; ++i) {
            const double x = 200 + i * 400, y = 200 + (i % 2) * 120;
            shape(p[i == 1 ? "yellow" : "pink"], [&] {
                cairo_move_to(cr, x, y - 50);
                cairo_line_to(cr, x + 36, y);
                cairo_line_to(cr, x, y + 60);
                cairo_line_to(cr, x - 36, y);
                cairo_close_path(cr);
            });
        }
    } else if (motif == "speakers") {
        // One stack at each side, 60 px from the edge (1060 + 160 = 1220), which leaves the middle
        // free. Both entries must be doubles, since the loop deduces a single element type.
        for (double x : {60.0, kBackWidth - 220.0}) {
            shape(p["charcoal"], [&] { paint::roundedRect(cr, x, ground - 360, 160, 360, 14); });
            for (double y : {ground - 280, ground - 110}) shape(p["steel"], [&] { paint::ellipse(cr, x + 80, y, 56, 56); });
        }
    } else if (motif == "bamboo" || motif == "trees") {
        for (double x : {40.0, 150.0, kBackWidth - 170.0, kBackWidth - 60.0}) {
            if (motif == "bamboo") {
                shape(p["lime"].mix(tint, 0.3), [&] { cairo_rectangle(cr, x - 14, 60, 28, ground - 60); });
            } else {
                shape(p["brown"], [&] { cairo_rectangle(cr, x - 16, ground - 300, 32, 300); });
                shape(tint, [&] { paint::ellipse(cr, x, ground - 360, 110, 120); });
            }
        }
    } else if (motif == "desks" || motif == "cups") {
        for (int i = 0; i < 4; ++i) {
            const double x = 100 + i * 340;
            if (motif == "desks") shape(p["tea"], [&] { paint::roundedRect(cr, x, ground - 120, 170, 26, 6); });
            else
                shape(p["cream"], [&] {
                    cairo_move_to(cr, x, ground - 180);
                    cairo_line_to(cr, x + 90, ground - 180);
                    cairo_line_to(cr, x + 76, ground - 10);
                    cairo_line_to(cr, x + 14, ground - 10);
                    cairo_close_path(cr);
                });
        }
    }
}

// The plain fill comes first, so a kind without a pattern below still gives a complete floor.
void StageBuilder::floor(cairo_t* cr, const std::string& kind, const Rgb& colour) const {
    const Palette& p = palette_;
    cairo_rectangle(cr, 0, 0, kBackWidth, kFloorHeight);
    paint::set(cr, dull(colour));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_line_width(cr, 3);
    paint::set(cr, dull(colour.shade()));
    if (kind == "wood" || kind == "metal") {
        for (double y = 40; y < kFloorHeight; y += 60) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kBackWidth, y);
        }
        cairo_stroke(cr);
    } else if (kind == "tiles") {
        // Lines start 40 px apart at the top and end 160 px apart at the bottom, which gives
        // perspective. The fourth on either side ends exactly in a bottom corner (640 - 4 * 160 =
        // 0); the outer ones leave through the sides.
        for (int i = -8; i <= 8; ++i) {
            cairo_move_to(cr, kBackWidth / 2.0 + i * 40, 0);
            cairo_line_to(cr, kBackWidth / 2.0 + i * 160, kFloorHeight);
        }
        cairo_stroke(cr);
    } else if (kind == "grass" || kind == "cloud") {
        Random random(seedOf(kind));
        for (int i = 0; i < 80; ++i) {
            paint::ellipse(cr, random.uniform(0, kBackWidth), random.uniform(0, kFloorHeight), 18, 6);
            paint::set(cr, dull(kind == "cloud" ? p["white"] : colour.highlight()));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The stage's front edge.
    cairo_rectangle(cr, 0, 0, kBackWidth, 10);
    paint::set(cr, dull(p["outline"]));
    cairo_fill(cr);
}

void StageBuilder::scenery(const std::string& name, const std::filesystem::path& out) const {
    const json& s = d_.at("sceneries").at(name);
    const Rgb top = palette_[s.at("sky")[0].get<std::string>()], bottom = palette_[s.at("sky")[1].get<std::string>()];
    const Rgb tint = palette_[s.value("floorColour", "charcoal")];
    {
        // The order inside this block is back to front. Its end also ends the picture's lifetime,
        // before the floor's picture is made.
        Picture back(kBackWidth, kBackHeight);
        cairo_t* cr = back.cr();
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kBackHeight);
        const Rgb t = dull(top), b = dull(bottom);
        cairo_pattern_add_color_stop_rgb(sky, 0, t.r, t.g, t.b);
        cairo_pattern_add_color_stop_rgb(sky, 1, b.r, b.g, b.b);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        // cairo_set_source took its own reference, so this gives up ours; without it the pattern
        // would leak.
        cairo_pattern_destroy(sky);
        far(cr, s.value("far", "none"), tint);
        near(cr, s.value("near", "none"), tint);
        // Behind the lanes the scenery darkens, so falling tiles read against it: a bright sky
        // more, a night sky less, or the dark singers would sink into it.
        const double luma = (0.3 * (top.r + bottom.r) + 0.59 * (top.g + bottom.g) + 0.11 * (top.b + bottom.b)) / 2;
        // With channels from 0 to 1, a black sky gives 0.2 and a white one 0.64. The brightness
        // comes from the undulled sky colours, so a change in dull() leaves this depth alone.
        const double depth = 0.2 + 0.44 * luma;
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, kBackWidth, 0);
        // Clear at both side edges, full depth from x 256 to 1024.
        cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shade, 0.2, 0, 0, 0, depth);
        cairo_pattern_add_color_stop_rgba(shade, 0.8, 0, 0, 0, depth);
        cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
        back.writePng(out / "maps" / name / "back.png");
    }
    Picture ground(kBackWidth, kFloorHeight);
    floor(ground.cr(), s.value("floor", "wood"), tint);
    ground.writePng(out / "maps" / name / "floor.png");
    props().draw(name, s, out);
}

StageProps StageBuilder::props() const {
    // The props stand in front of the lanes' shade, so they are dimmed as much again.
    return StageProps(palette_, [this](const Rgb& c) {
        // White comes out at about (0.62, 0.62, 0.66). The function captures `this`, so a
        // StageProps must not outlive its builder.
        const Rgb d = dull(c);
        return Rgb{d.r * 0.8, d.g * 0.8, d.b * 0.8, d.a};
    });
}

// A conversation: a canvas over the stage (its dimmed backdrop is the touch area), the box low
// on the screen, clear of the hit line at the top, portraits over the box. The opening's reads
// the song's own text; an ending's or a losing one names its file.
json StageBuilder::dialogueBox(const std::string& id, const std::string& opponent, bool multi, const std::string& root,
                               const std::string& fileName, double boxY) const {
    // "Stage/OpeningDialogue" gives "OpeningDialogue". A path without a slash stays whole, since
    // npos + 1 wraps to 0.
    const std::string name = root.substr(root.rfind('/') + 1);
    auto rect = [](json anchorMin, json anchorMax, json position, json size) {
        return json{{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax},
                    {"pivot", {0.5, 0.5}}, {"anchoredPosition", position}, {"sizeDelta", size}};
    };
    // Stands clear above the box: with boxY 400 the box spans 180 to 620, and the 400-unit
    // portrait centred at 900 spans 700 to 1100. The parameter `name` hides the outer one, which
    // belongs to the whole dialogue.
    auto portrait = [&](const std::string& name, const std::string& character, double x) {
        const std::string sheet = "portraits/" + character + "/";
        return json{{"name", name},
                    {"active", false},
                    {"components",
                     {rect({0.5, 0}, {0.5, 0}, {x, boxY + 500}, {400, 400}),
                      {{"type", "Image"}, {"sprite", sheet + "rest"}, {"raycastTarget", false}},
                      // Talks while its line types; Stop leaves the resting face, the last frame.
                      {{"type", "ImageAnimate"},
                       {"frames", {sheet + "talk0", sheet + "talk1", sheet + "rest"}},
                       {"frameTime", 0.12},
                       {"loop", true},
                       {"playOnStart", false}}}}};
    };
    json portraits = json::array();
    json characters = json::array();
    if (multi) {
        // Portraits named after their speakers, as the lines name them.
        for (const auto& [speaker, character, x] : {std::tuple<std::string, std::string, double>{"bf", "default-bf", 300},
                                                    {opponent, opponent, -300},
                                                    {"default-gf", "default-gf", 0}}) {
            portraits.push_back(portrait(speaker, character, x));
            characters.push_back(root + "/SafeArea/" + speaker);
        }
    } else {
        // These names are spelled out again in the dialog's opponent and player paths below.
        portraits.push_back(portrait("PortraitOpponent", opponent, -300));
        portraits.push_back(portrait("PortraitPlayer", "default-bf", 300));
    }
    json safeArea = {{"name", "SafeArea"},
                     {"components", {rect({0, 0}, {1, 1}, {0, 0}, {0, 0}), {{"type", "SafeAreaFitter"}}}},
                     {"children", portraits}};
    // The box leaves 40 units at each side, the panel sits 9 units inside it so the dark box shows
    // as a frame, and the text is inset by 50 and 40. In a 1080-wide safe area the text gets 900
    // by 360. None of them takes raycasts, so a touch reaches the root's image, which does.
    safeArea["children"].push_back(
        {{"name", "Box"},
         {"components", {rect({0, 0}, {1, 0}, {0, boxY}, {-80, 440}), {{"type", "Image"}, {"color", "#1E1A2E"}, {"raycastTarget", false}}}},
         {"children",
          {{{"name", "Panel"},
            {"components", {rect({0, 0}, {1, 1}, {0, 0}, {-18, -18}), {{"type", "Image"}, {"color", "#FFF8EE"}, {"raycastTarget", false}}}}},
           {{"name", "Text"},
            {"components",
             {rect({0, 0}, {1, 1}, {0, 0}, {-100, -80}),
              {{"type", "Text"}, {"text", ""}, {"fontSize", 54}, {"color", "#1E1A2E"}, {"alignment", "UpperLeft"},
               {"raycastTarget", false}}}}}}}});
    // Without a file name, "tutorial" gives maps/tutorialDialogue; with one, the name is used as
    // it stands, as in maps/tutorial-end.
    json dialog = {{"type", "Dialog"},
                   {"dialogText", root + "/SafeArea/Box/Text"},
                   {"fileName", fileName},
                   {"defaultText", "maps/" + (fileName.empty() ? id + "Dialogue" : fileName)},
                   {"multiCharacter", multi},
                   {"opponentVoice", "Audio/voice-" + opponent},
                   {"playerVoice", "Audio/voice-default-bf"}};
    if (multi) {
        dialog["characters"] = characters;
    } else {
        dialog["opponent"] = root + "/SafeArea/PortraitOpponent";
        dialog["player"] = root + "/SafeArea/PortraitPlayer";
    }
    return {{"name", name},
            {"active", false},
            {"components",
             {{{"type", "Canvas"}, {"sortingOrder", 50}},
              {{"type", "CanvasScaler"}, {"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {1080, 1920}},
               {"matchWidthOrHeight", 0}},
              {{"type", "Image"}, {"color", "#0D0B1A66"}, {"raycastTarget", true}},
              dialog}},
            {"children", {safeArea}}};
}

// Assembles one prefab as JSON. Objects refer to each other by path from the root, so a child's
// name and place must match the paths in MapData. json copies values, so mapData must be finished
// before the return puts it into the components.
json StageBuilder::stage(const std::string& id, const std::string& scenery, const std::string& opponent,
                         const std::string& companion, Opening opening, const std::filesystem::path& out) const {
    const json& s = d_.at("sceneries").at(scenery);
    const std::string root = "Stage";
    json children = json::array();
    json beatObjects = json::array();
    // The far scenery lags behind the camera's moves; the floor goes with the singers on it.
    json layers = {{{"name", "Back"},
                    {"position", {0, 2.2, 0}},
                    {"components",
                     {{{"type", "SpriteRenderer"}, {"sprite", "maps/" + scenery + "/back"}, {"sortingOrder", -20}},
                      {{"type", "ParallaxBackground"}, {"parallaxEffectMultiplier", s.value("backParallax", -0.5)}}}}},
                   {{"name", "Floor"},
                    {"position", {0, -4.0, 0}},
                    {"components", {{{"type", "SpriteRenderer"}, {"sprite", "maps/" + scenery + "/floor"}, {"sortingOrder", -19}}}}}};
    // objects() also fills beatObjects, so this loop has to run before mapData copies that list.
    // The result is returned by value and so outlives the temporary StageProps.
    for (auto& prop : props().objects(scenery, s, root, beatObjects)) layers.push_back(prop);
    children.push_back({{"name", "Scenery"}, {"children", layers}});
    if (json cue = props().cue(s, root); !cue.is_null()) children.push_back(cue);
    if (companion == "own")
        children.push_back({{"name", "Girlfriend"}, {"prefab", "chars/default-gf"}, {"position", {0, -1.6, 0}}});
    children.push_back({{"name", "Opponent"}, {"prefab", "chars/" + opponent}, {"position", {-1.7, -2.4, 0}}});
    children.push_back({{"name", "Player"}, {"prefab", "chars/default-bf"}, {"position", {1.7, -2.4, 0}}});
    // The rating pop-up on its own canvas over the stage.
    children.push_back({{"name", "RatingPopup"}, {"prefab", "ingame/RatingPopup"}});
    // "own" points at the separate Girlfriend object, "opponent" makes the opponent fill that role
    // as well, and "none" leaves null.
    json girlfriend = nullptr;
    if (companion == "own") girlfriend = root + "/Girlfriend";
    else if (companion == "opponent") girlfriend = root + "/Opponent";
    json mapData = {{"type", "MapData"},
                    {"player", root + "/Player"},
                    {"opponent", root + "/Opponent"},
                    {"girlfriend", girlfriend},
                    {"scoreBonusEffect", root + "/RatingPopup"},
                    {"openingAnimations", json::array()},
                    {"endingAnimations", json::array()},
                    {"loseAnimations", json::array()},
                    {"beatObjects", beatObjects},
                    {"hitLine", nullptr},
                    {"shortBox", nullptr},
                    {"longBox", nullptr},
                    {"openingMusic", s.value("openingMusic", "Audio/confirmMenu")},
                    {"endingMusic", s.value("endingMusic", "Audio/gameOverEnd")},
                    {"displayName", s.value("name", "")},
                    {"description", s.value("description", "")}};
    const bool multi = id == d_.value("multiCharacterDialogue", "");
    const std::string music = s.value("openingMusic", "Audio/confirmMenu");
    // at() makes a cue entry a must for a scenery used by a stage. Its sound may be left out;
    // stage-chime then takes its place.
    const StageSequences::Cast cast{opponent, companion == "own", "Audio/" + s.at("cue").value("sound", "stage-chime"), music};
    const StageSequences sequences(palette_);
    // Lists the object's path in MapData and hangs the object under the root in one step, so the
    // two cannot drift apart. The name is read first, because the move empties the object. Calls
    // for the same list fix the order within it.
    auto add = [&](const char* list, json object) {
        mapData[list].push_back(root + "/" + object.at("name").get<std::string>());
        children.push_back(std::move(object));
    };
    if (opening == Opening::Conversation) add("openingAnimations", dialogueBox(id, opponent, multi, root + "/OpeningDialogue", ""));
    // Runs for each stage, even when the opening is another kind and the result is dropped;
    // ending() and lose() below are called the same way.
    json entrance = sequences.entrance(id, cast, out);
    if (opening == Opening::Entrance) add("openingAnimations", entrance);
    const json film = d_.value("filmEnding", json::object());
    // The fallback stage stays plain: a song that lands on it ends and loses at once.
    json ending = sequences.ending(id, cast, out), losing = sequences.lose(id, cast, out);
    // The film takes the place of the usual ending for its one song.
    if (film.value("song", "") == id) add("endingAnimations", sequences.film(film.at("name").get<std::string>()));
    else if (id != "default-map") add("endingAnimations", ending);
    if (id != "default-map") add("loseAnimations", losing);
    auto listed = [&](const char* key) {
        for (const auto& n : d_.value(key, json::array()))
            if (n == id) return true;
        return false;
    };
    // Appended after the ending piece, so endingAnimations holds the conversation behind it.
    if (listed("endingDialogue")) add("endingAnimations", dialogueBox(id, opponent, multi, root + "/EndingDialogue", id + "-end"));
    if (listed("loseDialogue")) add("loseAnimations", dialogueBox(id, opponent, multi, root + "/LoseDialogue", id + "-lose"));
    // Kept in a local because the iterator below points into it; on a temporary it would dangle.
    const json skins = d_.value("ownSkin", json::object());
    if (auto it = skins.find(id); it != skins.end()) {
        // This stage brings a note skin of its own: its templates, as the skin's prefab names them.
        const std::string skin = it->get<std::string>() + "/";
        mapData["hitLine"] = {{"prefab", skin + "HitLine"}};
        mapData["shortBox"] = {{"prefab", skin + "ShortBox"}};
        mapData["longBox"] = {{"prefab", skin + "LongBox"}};
    }
    return {{"name", root}, {"components", {mapData}}, {"children", children}};
}

// Goes through the songs in list order, which decides which song of a week counts as its first. An
// unreadable song file or a week without a scenery throws, and the prefabs written before it stay
// on disk.
void StageBuilder::stages(const std::filesystem::path& songsDir, const std::filesystem::path& out) const {
    const json list = readJson(songsDir / "list.json");
    const json noCompanion = d_.value("noCompanion", json::array());
    const json quiet = d_.value("openingNone", json::array());
    std::set<std::string> weeksOpened;
    for (const auto& entry : list.at("songs")) {
        const std::string id = entry.get<std::string>();
        const json song = readJson(songsDir / (id + ".json"));
        // A string, because the weeks in the description are JSON object keys. A song without a
        // week becomes "0", which then needs an entry there.
        const std::string week = std::to_string(song.value("week", 0));
        // A week's first song opens with a conversation, the others with an entrance.
        Opening opening = weeksOpened.insert(week).second ? Opening::Conversation : Opening::Entrance;
        // Checked after the insert above, so a quiet first song still uses up its week's
        // conversation: with a and b in one week and a listed here, a opens with nothing and b
        // with an entrance.
        if (std::find(quiet.begin(), quiet.end(), entry) != quiet.end()) opening = Opening::None;
        const std::string scenery = d_.at("weeks").at(week).get<std::string>();
        std::string companion = "own";
        if (id == "tutorial") companion = "opponent";
        // Tested last, so this list also overrides the tutorial rule.
        if (std::find(noCompanion.begin(), noCompanion.end(), entry) != noCompanion.end()) companion = "none";
        OutputFile::write(out / "maps" / (id + ".prefab"),
                          stage(id, scenery, song.at("opCharacter").get<std::string>(), companion, opening, out).dump(1) + "\n");
    }
    const json& fallback = d_.at("defaultMap");
    // The id itself matters here: stage() compares against it to leave out the ending and losing
    // pieces.
    OutputFile::write(out / "maps" / "default-map.prefab",
                      stage("default-map", fallback.at("scenery").get<std::string>(), fallback.at("opponent").get<std::string>(),
                            "own", Opening::None, out)
                              .dump(1) +
                          "\n");
    const StageSequences sequences(palette_);
    sequences.drawCurtain(out);
    if (const json film = d_.value("filmEnding", json::object()); !film.empty()) sequences.drawFilm(film.at("name").get<std::string>(), out);
}

}  // namespace contentgen
