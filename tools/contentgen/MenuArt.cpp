/*
 * Draws the menu pictures with cairo and writes them as PNG files or sprite sheets under an output
 * folder. build takes an item name and hands it to one drawing method, passing on the part after
 * the prefix where there is one. Colours come from the shared palette, while backgrounds, discs
 * and weapons also read their settings from the JSON description, and discs may load a character
 * file for the face. Each method paints back to front, so the order of its drawing calls decides
 * what covers what.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include "MenuDrawing.h"
#include "OutputFile.h"
#include "PuppetRig.h"
#include "Random.h"

namespace contentgen {

namespace {
using nlohmann::json;

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// never scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

MenuArt::MenuArt(const Palette& palette, nlohmann::json description, std::filesystem::path charactersDir)
    : palette_(palette), d_(std::move(description)), charactersDir_(std::move(charactersDir)) {}

// The substr counts are the lengths of the prefixes and must change with them: "ui/bg/" and
// "discs/" are 6 characters, "weapons/" is 8, so "discs/abc" reaches disc as "abc". A name that
// matches nothing throws, so a typing error in an item list does not pass as a finished picture.
void MenuArt::build(const std::string& item, const std::filesystem::path& out) const {
    if (item == "ui/menu") return menuSheet(out);
    if (item == "ui/icons") return iconSheet(out);
    if (item == "ui/title") return title(out);
    if (item == "ui/house-banner") return houseBanner(out);
    if (startsWith(item, "ui/bg/")) return background(item.substr(6), out);
    if (startsWith(item, "discs/")) return disc(item.substr(6), out);
    if (startsWith(item, "weapons/")) return weapon(item.substr(8), out);
    throw std::runtime_error("no menu picture '" + item + "'");
}

// ---- ui/menu ---------------------------------------------------------------------------------

void MenuArt::menuSheet(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    // Each entry holds a name, a size in pixels, a drawing callback and, for stretchable frames,
    // four border widths. The callbacks run later than the lines that create them, and most hold
    // references to locals of this method, so the list must not outlive the call.
    std::vector<SheetFrame> frames;
    // A raised slab: the fill over a shaded lip, the highlight a bar along the top, all of it
    // uniform along the middle row and column so it stretches cleanly.
    auto button = [&](const std::string& name, Rgb fill) {
        // The fill is captured by copy because it is a parameter of this helper and is gone by the
        // time the callback draws. Only the palette, which lives longer, is held by reference. The
        // slab keeps 2 pixels clear on every side: 2 + 196 + 2 = 200.
        frames.push_back({name, 200, 120, [=, &p](cairo_t* cr) { menu::slab(cr, p, 2, 2, 196, 116, 30, fill, 12); }, {44, 52, 44, 44}});
    };
    button("button", p["blue"]);
    button("button-ok", p["green"].mix(p["teal"], 0.3));
    button("button-cancel", p["red"]);
    frames.push_back({"panel", 240, 240,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 236, 236, 36, p["night"].mix(p["indigo"], 0.25), p["indigo"], 0.94);
                      },
                      {56, 56, 56, 56}});
    frames.push_back({"popup", 256, 256,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 252, 252, 40, p["night"].mix(p["purple"], 0.3), p["gold"], 0.97);
                          // A band across the top to set the title on.
                          cairo_save(cr);
                          // The clip trims the full-width band to the rounded corners. At y = 14 a
                          // corner of radius 40 still cuts in about 11 pixels, where a bare
                          // rectangle would stick out. The band ends at y = 48, inside the 64
                          // pixel border, so its height stays fixed when the popup is stretched.
                          paint::roundedRect(cr, 2, 2, 252, 252, 40);
                          cairo_clip(cr);
                          paint::set(cr, p["magenta"].mix(p["purple"], 0.4));
                          cairo_rectangle(cr, 0, 14, 256, 34);
                          cairo_fill(cr);
                          cairo_restore(cr);
                          // Drawn again because the band has painted over the card's edge, and
                          // only after the restore, so that the clip does not cut the line.
                          menu::rim(cr, p, 2, 2, 252, 252, 40, p["gold"]);
                      },
                      {64, 64, 64, 64}});
    frames.push_back({"toast", 220, 120, [&](cairo_t* cr) { menu::card(cr, p, 2, 2, 216, 116, 44, p["charcoal"], p["steel"], 0.9); },
                      {50, 50, 50, 50}});
    frames.push_back({"field", 200, 100,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 196, 96, 24, p["night"], p["steel"], 1);
                          // Inset: a shadow under the top edge.
                          cairo_save(cr);
                          paint::roundedRect(cr, 2, 2, 196, 96, 24);
                          cairo_clip(cr);
                          cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
                          // The shadow is 14 pixels high and the border 34, so it keeps its height
                          // however tall the field becomes.
                          cairo_rectangle(cr, 0, 0, 200, 14);
                          cairo_fill(cr);
                          cairo_restore(cr);
                          menu::rim(cr, p, 2, 2, 196, 96, 24, p["steel"]);
                      },
                      {34, 34, 34, 34}});
    // Unlike the other slabs, a tab has no margin below: 2 + 108 reaches the frame's full height
    // of 110, so its art runs down to the lower edge. Both states share one size and one set of
    // borders, so switching between them does not move the layout.
    frames.push_back({"tab-on", 200, 110, [&](cairo_t* cr) { menu::tab(cr, p, 2, 2, 196, 108, 30, p["magenta"], true); }, {42, 20, 42, 44}});
    frames.push_back({"tab-off", 200, 110, [&](cairo_t* cr) { menu::tab(cr, p, 2, 2, 196, 108, 30, p["charcoal"].mix(p["indigo"], 0.3), false); },
                      {42, 20, 42, 44}});
    frames.push_back({"row", 240, 160,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 236, 156, 28, p["night"].mix(p["blue"], 0.22), p["indigo"].mix(p["blue"], 0.4), 1);
                          // A lane-coloured stripe down the left edge, inside the fixed border.
                          cairo_save(cr);
                          paint::roundedRect(cr, 2, 2, 236, 156, 28);
                          cairo_clip(cr);
                          paint::set(cr, p["cyan"]);
                          cairo_rectangle(cr, 0, 0, 14, 160);
                          cairo_fill(cr);
                          cairo_restore(cr);
                          menu::rim(cr, p, 2, 2, 236, 156, 28, p["indigo"].mix(p["blue"], 0.4));
                      },
                      {48, 48, 48, 48}});
    frames.push_back({"row-tint", 120, 120,
                      [&](cairo_t* cr) {
                          paint::roundedRect(cr, 2, 2, 116, 116, 28);
                          cairo_set_source_rgba(cr, 0.05, 0.04, 0.1, 0.55);
                          cairo_fill(cr);
                      },
                      {40, 40, 40, 40}});
    frames.push_back({"row-lock-tint", 120, 120,
                      [&](cairo_t* cr) {
                          paint::roundedRect(cr, 2, 2, 116, 116, 28);
                          cairo_set_source_rgba(cr, 0.1, 0.09, 0.14, 0.78);
                          // The path is kept here because the stroke below outlines the same
                          // rounded shape; a plain fill would clear it and leave nothing to
                          // stroke.
                          cairo_fill_preserve(cr);
                          paint::set(cr, p["steel"].mix({0, 0, 0, 0}, 0.3));
                          cairo_set_line_width(cr, 4);
                          cairo_stroke(cr);
                      },
                      {40, 40, 40, 40}});
    frames.push_back({"week-frame", 240, 240, [&](cairo_t* cr) { menu::frame(cr, p, 2, 2, 236, 236, 34, 22, p["gold"]); }, {64, 64, 64, 64}});
    frames.push_back({"cell", 200, 220,
                      [&](cairo_t* cr) { menu::card(cr, p, 2, 2, 196, 216, 26, p["night"].mix(p["indigo"], 0.35), p["indigo"].mix(p["white"], 0.2), 1); },
                      {48, 48, 48, 48}});
    // Size, corner radius and borders match the plain cell, so that a cell can change state
    // without its contents shifting. Keep the two in step when changing either.
    frames.push_back({"cell-selected", 200, 220,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 196, 216, 26, p["indigo"].mix(p["night"], 0.35), p["gold"], 1);
                          menu::frame(cr, p, 2, 2, 196, 216, 26, 10, p["gold"]);
                      },
                      {48, 48, 48, 48}});
    // The borders take 34 + 34 = 68 of the 72 pixels of height, which leaves a middle band of only
    // 4 to stretch. The slider track is as tight, with 36 of 40, so a wider border on either needs
    // a taller frame.
    frames.push_back({"progress-frame", 200, 72, [&](cairo_t* cr) { menu::card(cr, p, 2, 2, 196, 68, 28, p["night"], p["steel"], 1); },
                      {34, 34, 34, 34}});
    frames.push_back({"progress-fill", 120, 64, [&](cairo_t* cr) { menu::slab(cr, p, 2, 2, 116, 60, 22, p["lime"], 9); }, {26, 34, 26, 26}});
    frames.push_back({"slider-track", 160, 40, [&](cairo_t* cr) { menu::card(cr, p, 2, 2, 156, 36, 12, p["night"], p["steel"], 1); },
                      {18, 18, 18, 18}});
    frames.push_back({"slider-knob", 84, 84, [&](cairo_t* cr) {
                          paint::shape(cr, p, p["cream"], [&] { paint::ellipse(cr, 42, 42, 38, 38); });
                          paint::shape(cr, p, p["magenta"], [&] { paint::ellipse(cr, 42, 42, 16, 16); }, false);
                      }});
    // The words are painted into the sheet itself, so a change of label or language means editing
    // this table and building the sheet again.
    const struct {
        const char* name;
        const char* word;
        const char* colour;
    } captions[] = {{"diff-easy", "DỄ", "green"}, {"diff-normal", "THƯỜNG", "yellow"}, {"diff-hard", "KHÓ", "red"}};
    for (const auto& c : captions) {
        // Copied into locals and captured by value, since the callback runs after this turn of the
        // loop has ended.
        const std::string word = c.word, colour = c.colour;
        frames.push_back({c.name, 300, 104, [=, &p](cairo_t* cr) {
                              menu::slab(cr, p, 2, 2, 296, 100, 42, p[colour], 10);
                              menu::lettering(cr, p, word, 150, 46, 56, 250, p["white"]);
                          }});
    }
    frames.push_back({"banner-placeholder", 320, 120,
                      [&](cairo_t* cr) {
                          menu::card(cr, p, 2, 2, 316, 116, 16, p["mist"].mix(p["steel"], 0.4), p["charcoal"], 1);
                          cairo_save(cr);
                          paint::set(cr, p["steel"]);
                          cairo_set_line_width(cr, 4);
                          paint::roundedRect(cr, 12, 12, 296, 96, 10);
                          cairo_stroke(cr);
                          cairo_restore(cr);
                      },
                      {40, 40, 40, 40}});
    frames.push_back({"dot", 36, 36, [&](cairo_t* cr) { paint::shape(cr, p, p["white"], [&] { paint::ellipse(cr, 18, 18, 14, 14); }, false); }});
    frames.push_back({"shine", 320, 320, [&](cairo_t* cr) { menu::shine(cr, 160, 160, 158, p["white"]); }});
    // The callbacks have to be drawn within this call, while the palette reference they hold is
    // still in scope.
    writeSheet(frames, out / "ui" / "menu", 1024);
}

// ---- backgrounds -----------------------------------------------------------------------------

void MenuArt::background(const std::string& name, const std::filesystem::path& out) const {
    // An unknown background name, or an entry without one of the keys read below, throws here or
    // at its own lookup instead of falling back to a default look.
    const json& look = d_.at("backgrounds").at(name);
    const Palette& p = palette_;
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    const Rgb top = p[look.at("top").get<std::string>()], bottom = p[look.at("bottom").get<std::string>()];
    const Rgb rays = p[look.at("rays").get<std::string>()], glow = p[look.at("glow").get<std::string>()];
    // The turn of the rays, the hills, the notes and the twinkles all draw from this one generator
    // in that order. An added or removed draw therefore changes everything after it: switching the
    // hills on also moves the notes and the twinkles.
    Random random(look.at("seed").get<std::uint64_t>());

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kScreenHeight);
    const Rgb deepTop = top.mix(p["night"], 0.35), deepBottom = bottom.mix(p["night"], 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0, deepTop.r, deepTop.g, deepTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, deepBottom.r, deepBottom.g, deepBottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Rays from a point behind the screen's middle: movement without detail behind the text.
    const double cx = kScreenWidth / 2.0, cy = kScreenHeight * 0.4;
    const int rayCount = 18;
    const double turn = random.uniform(0, M_PI);
    // The circle is cut into 18 sectors of 20 degrees and every second one is drawn, giving nine
    // rays with equal gaps; an odd count would put two rays side by side. The length of 2400
    // reaches well past the farthest corner, which is about 1272 pixels from the centre.
    for (int k = 0; k < rayCount; k += 2) {
        const double a0 = turn + 2 * M_PI * k / rayCount, a1 = turn + 2 * M_PI * (k + 1) / rayCount;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 2400 * std::cos(a0), cy + 2400 * std::sin(a0));
        cairo_line_to(cr, cx + 2400 * std::cos(a1), cy + 2400 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, rays.r, rays.g, rays.b, 0.10);
    cairo_fill(cr);
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 720);
    cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.30);
    cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, halo);
    // Painting the whole picture is harmless: beyond its radius of 720 the gradient carries on
    // with its last stop, which is fully transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(halo);

    // A motif is switched on by its presence here. Repeats collapse into one, and a name that no
    // test below asks for is silently ignored. The key itself must exist, even if its list is
    // empty.
    std::set<std::string> motifs;
    for (const auto& m : look.at("motifs")) motifs.insert(m.get<std::string>());
    if (motifs.count("spotlights")) {
        // Two stage lights from the top corners, crossing over the middle.
        for (int side : {-1, 1}) {
            // Each lamp sits 60 pixels outside the picture and aims past the middle to the other
            // side. For side -1 the beam starts at x = -60 and lands between 430 and 890; for side
            // 1 it starts at 1140 and lands between 190 and 650.
            const double sx = cx + side * 600, sy = -60;
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, cx - side * 120 - 230, kScreenHeight * 0.92);
            cairo_line_to(cr, cx - side * 120 + 230, kScreenHeight * 0.92);
            cairo_close_path(cr);
            cairo_pattern_t* beam = cairo_pattern_create_linear(sx, sy, cx - side * 120, kScreenHeight * 0.92);
            cairo_pattern_add_color_stop_rgba(beam, 0, 1, 1, 1, 0.16);
            cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 1, 0);
            cairo_set_source(cr, beam);
            cairo_fill(cr);
            cairo_pattern_destroy(beam);
        }
    }
    if (motifs.count("staves")) {
        cairo_save(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_set_line_width(cr, 3);
        for (double y0 : {230.0, 1420.0})
            for (int k = 0; k < 5; ++k) {
                const double y = y0 + k * 22;
                // Every line starts its own subpath, so one stroke after the loops draws all ten,
                // and the translucent white does not build up where parts of the path meet.
                cairo_move_to(cr, -10, y);
                cairo_curve_to(cr, kScreenWidth * 0.3, y - 70, kScreenWidth * 0.7, y + 70, kScreenWidth + 10, y);
            }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (motifs.count("floor")) {
        // A stage floor running back to the middle of the screen.
        const double horizon = kScreenHeight - 440, vx = cx, vy = kScreenHeight - 900;
        const Rgb boards = bottom.mix(p["night"], 0.55);
        cairo_rectangle(cr, 0, horizon, kScreenWidth, kScreenHeight - horizon);
        paint::set(cr, boards);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 0, horizon, kScreenWidth, kScreenHeight - horizon);
        cairo_clip(cr);
        paint::set(cr, boards.shade());
        cairo_set_line_width(cr, 4);
        for (int k = -8; k <= 8; ++k) {
            cairo_move_to(cr, vx, vy);
            cairo_line_to(cr, vx + k * 260, kScreenHeight + 10);
        }
        // Growing t by a factor of 1.6 widens the gaps towards the viewer, which gives the floor
        // its depth. The steps are 0.08, 0.128, 0.205, 0.328, 0.524 and 0.839, so six lines run
        // from about y = 1515 to 1849.
        for (double t = 0.08; t < 1; t = t * 1.6) {
            const double y = horizon + (kScreenHeight - horizon) * t;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kScreenWidth, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, -10, horizon - 8, kScreenWidth + 20, 14);
        paint::set(cr, glow.mix(boards, 0.3));
        cairo_fill_preserve(cr);
        paint::set(cr, p.outline());
        cairo_set_line_width(cr, paint::kOutline);
        cairo_stroke(cr);
    }

    // Hills of the four lane colours along the bottom.
    const char* lanes[4] = {"magenta", "cyan", "lime", "orange"};
    // Bands go from back to front, each 58 pixels lower and covering the one before. As the waves
    // swing 26 pixels either way, 52 in all, neighbouring crests never cross; keep the spacing
    // above twice the swing.
    for (int band = 0; band < (motifs.count("hills") ? 4 : 0); ++band) {
        const double base = kScreenHeight - 230 + band * 58;
        const double phase = random.uniform(0, 2 * M_PI), waves = random.uniform(1.5, 2.6);
        // The seed also picks which lane colour comes first. With seed 5 the back hill is cyan,
        // followed by lime, orange and magenta.
        const Rgb c = p[lanes[(band + int(look.at("seed").get<int>())) % 4]].mix(bottom.mix(p["night"], 0.5), 0.45);
        // Adds the crest line to the current path without painting it. Fill and stroke both clear
        // the path, so the fill, the lit line and the outline each call this again. Steps of 20
        // from -10 end exactly on 1090, past both sides of the picture.
        auto wave = [&] {
            for (int x = -10; x <= kScreenWidth + 10; x += 20) {
                const double y = base + 26 * std::sin(phase + waves * 2 * M_PI * x / kScreenWidth);
                if (x == -10) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
            }
        };
        wave();
        cairo_line_to(cr, kScreenWidth + 10, kScreenHeight + 10);
        cairo_line_to(cr, -10, kScreenHeight + 10);
        cairo_close_path(cr);
        paint::set(cr, c);
        cairo_fill(cr);
        // The crest lit, the outline along it.
        cairo_save(cr);
        cairo_translate(cr, 0, 7);
        wave();
        // Points are fixed in place as they are added and the path is not part of the saved state,
        // so the crest stays 7 pixels lower after the restore. The outline drawn next then falls
        // above the lit line.
        cairo_restore(cr);
        paint::set(cr, c.highlight().mix(c, 0.5));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        wave();
        paint::set(cr, p.outline());
        cairo_set_line_width(cr, paint::kOutline);
        cairo_stroke(cr);
    }

    // Notes and twinkles at the sides and the top, away from the column the menus fill.
    const char* noteColours[5] = {"magenta", "cyan", "lime", "orange", "yellow"};
    for (int k = 0; k < 10; ++k) {
        const bool left = k % 2 == 0;
        const double x = left ? random.uniform(50, 190) : random.uniform(890, 1030);
        // One note in each of five bands down each side, so that they never clump.
        const double band = (kScreenHeight - 560) / 5.0, y = 150 + (k / 2) * band + random.uniform(0, band - 110);
        const double size = random.uniform(60, 110);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(-0.4, 0.4));
        // As k and k + 5 fall on opposite sides, each of the five colours appears once on the left
        // and once on the right.
        menu::note(cr, p, 0, 0, size, p[noteColours[k % 5]].mix(bottom, 0.2), k % 3 == 0);
        cairo_restore(cr);
    }
    for (int k = 0; k < (motifs.count("stars") ? 90 : 40); ++k) {
        // Twinkles may land anywhere across the width but stop at y = 1620, just above the highest
        // hill crest at 1664.
        const double x = random.uniform(20, kScreenWidth - 20), y = random.uniform(20, kScreenHeight - 300);
        menu::twinkle(cr, x, y, random.uniform(6, 16), p["white"].mix({1, 1, 1, 0}, random.uniform(0.4, 0.8)));
    }
    picture.writePng(out / "ui" / "bg" / (name + ".png"));
}

// ---- ui/title --------------------------------------------------------------------------------

void MenuArt::title(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    constexpr int kWidth = 900, kHeight = 420;
    Picture picture(kWidth, kHeight);
    cairo_t* cr = picture.cr();
    // A marquee plate with bulbs, the letters over it.
    menu::slab(cr, p, 40, 70, 820, 290, 70, p["night"].mix(p["purple"], 0.35), 16);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 14; ++k) {
            // Fourteen bulbs have thirteen gaps, so they run from x = 110 to exactly 790. Adding
            // the row to the colour test gives the two bulbs of a column opposite colours.
            const double bx = 110 + k * 680 / 13.0, by = row ? 324 : 94;
            paint::shape(cr, p, (k + row) % 2 ? p["gold"] : p["cream"], [&] { paint::ellipse(cr, bx, by, 8, 8); }, false);
        }
    const std::string letters[6] = {"I", "V", "O", "R", "A", "K"};
    const char* colours[6] = {"magenta", "cyan", "lime", "orange", "yellow", "pink"};
    const double widths[6] = {62, 116, 126, 116, 120, 116};
    // Centres the word on the 900 pixel picture: the widths add up to 656 and the five gaps to 50,
    // so x starts at 450 - 353 = 97. The sum is written out by hand and must follow any change to
    // the widths table or to the gap of 10 below.
    double x = 450 - (62 + 116 + 126 + 116 + 120 + 116 + 5 * 10) / 2.0;
    for (int k = 0; k < 6; ++k) {
        const double cxL = x + widths[k] / 2, cyL = 206 + (k % 2 ? -12 : 8);
        cairo_save(cr);
        // Moving the origin to the letter's centre before rotating makes each letter tilt about
        // itself; the other way round it would swing about the picture's corner.
        cairo_translate(cr, cxL, cyL);
        cairo_rotate(cr, (k % 2 ? 5 : -6) * M_PI / 180);
        menu::bigLetter(cr, p, letters[k], 172, p[colours[k]]);
        cairo_restore(cr);
        x += widths[k] + 10;
    }
    menu::note(cr, p, 70, 70, 70, p["cyan"], false);
    menu::note(cr, p, 838, 352, 64, p["magenta"], true);
    menu::twinkle(cr, 820, 60, 22, p["white"]);
    menu::twinkle(cr, 90, 370, 16, p["gold"]);
    picture.writePng(out / "ui" / "title.png");
}

// ---- the house banner --------------------------------------------------------------------------

// Our own promotion for the ad network's house banner: the title's letters on a marquee strip
// and a line beside them, at the shape of a phone-wide banner (1080 x 168).
void MenuArt::houseBanner(const std::filesystem::path& out) const {
    const Palette& p = palette_;
    constexpr int kWidth = 1080, kHeight = 168;
    Picture picture(kWidth, kHeight);
    cairo_t* cr = picture.cr();
    menu::slab(cr, p, 2, 2, kWidth - 4, kHeight - 4, 26, p["night"].mix(p["purple"], 0.35), 10);
    for (int k = 0; k < 24; ++k) {
        const double bx = 40 + k * (kWidth - 80) / 23.0;
        paint::shape(cr, p, k % 2 ? p["gold"] : p["cream"], [&] { paint::ellipse(cr, bx, 16, 5, 5); }, false);
    }
    const std::string letters[6] = {"I", "V", "O", "R", "A", "K"};
    const char* colours[6] = {"magenta", "cyan", "lime", "orange", "yellow", "pink"};
    const double widths[6] = {28, 52, 56, 52, 54, 52};
    // The word is set from the left here, not centred. After the loop x is 48 + 294 + 36 = 378,
    // and the note below is placed from it. The slogan has a fixed position, so wider letters push
    // the note towards it.
    double x = 48;
    for (int k = 0; k < 6; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + widths[k] / 2, 92 + (k % 2 ? -5 : 4));
        cairo_rotate(cr, (k % 2 ? 5 : -6) * M_PI / 180);
        menu::bigLetter(cr, p, letters[k], 78, p[colours[k]]);
        cairo_restore(cr);
        x += widths[k] + 6;
    }
    menu::note(cr, p, x + 34, 86, 56, p["cyan"], true);
    menu::lettering(cr, p, "Hát đối đáp theo nhịp - chơi ngay!", 770, 92, 46, 540, p["cream"]);
    menu::twinkle(cr, 1040, 40, 14, p["white"]);
    menu::twinkle(cr, 430, 140, 10, p["gold"]);
    picture.writePng(out / "ui" / "house-banner.png");
}

// ---- discs -----------------------------------------------------------------------------------

void MenuArt::disc(const std::string& key, const std::filesystem::path& out) const {
    const Palette& p = palette_;
    constexpr int kSize = 300;
    // Both lookups fall back to an empty object, so a disc needs no entry in the description: its
    // key then also names the character whose face it shows.
    const json own = d_.value("discs", json::object()).value(key, json::object());
    const std::string face = own.value("face", key);
    json character;
    // A character file that cannot be opened is no error; character stays null and the disc gets a
    // note in place of a face. A file that opens but does not parse still throws.
    if (std::ifstream in(charactersDir_ / (face + ".json")); in) character = json::parse(in);
    Rgb label = p["cream"];
    // The description's own label colour wins, then the character's outfit, and cream remains when
    // neither is there.
    if (own.contains("label")) label = p[own.at("label").get<std::string>()];
    else if (!character.is_null()) label = p[character.at("outfit").get<std::string>()];

    Picture picture(kSize, kSize);
    cairo_t* cr = picture.cr();
    const double c = kSize / 2.0;
    paint::shape(cr, p, p["charcoal"].mix(p["night"], 0.5), [&] { paint::ellipse(cr, c, c, 145, 145); }, false);
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_set_line_width(cr, 2);
    for (double r : {132.0, 120.0, 108.0, 96.0, 86.0}) {
        // Without a new subpath, cairo would join the end of one ring to the start of the next
        // with a visible line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
    // Light caught in the grooves on two opposite sides.
    for (double a : {-2.4, 0.74}) {
        // Here the joining line is wanted: starting from the centre turns each arc into a wedge of
        // about 26 degrees. The two start angles differ by 3.14, so the wedges face each other.
        // Their inner ends disappear under the label, which has to be drawn later.
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 140, a, a + 0.45);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
    cairo_fill(cr);
    cairo_restore(cr);
    paint::shape(cr, p, label, [&] { paint::ellipse(cr, c, c, 72, 72); });
    cairo_save(cr);
    paint::set(cr, label.shade());
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, c, c, 62, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (!character.is_null()) {
        const Look look = Look::fromJson(character, p);
        PuppetRig rig(p, look);
        Pose pose;
        pose.mouth = Pose::Open;
        pose.eyes = Pose::EyesHappy;
        cairo_save(cr);
        // Moved first and scaled second, so the head grows about its own origin, 8 pixels below
        // the disc's centre.
        cairo_translate(cr, c, c + 8);
        cairo_scale(cr, 1.05, 1.05);
        rig.drawHead(cr, pose);
        cairo_restore(cr);
    } else {
        menu::note(cr, p, c, c, 84, p["white"], false);
    }
    // Named after the key and not the face, so that several discs can show the same character
    // without overwriting each other.
    picture.writePng(out / "discs" / (key + ".png"));
}

// ---- weapons ---------------------------------------------------------------------------------

void MenuArt::weapon(const std::string& id, const std::filesystem::path& out) const {
    // The id names the file and the entry's kind selects the drawing, so weapons of one kind share
    // their art. A missing id or kind throws before anything is written.
    const std::string kind = d_.at("weapons").at(id).at("kind").get<std::string>();
    Picture picture(256, 256);
    menu::weapon(picture.cr(), palette_, kind);
    picture.writePng(out / "weapons" / (id + ".png"));
}

}  // namespace contentgen
