/*
 * Builds the JSON for a stage's curtain pieces and paints the curtain and film pictures they refer
 * to. entrance, ending and lose follow one path: they collect timed events and curtain keys,
 * writeController saves them as a controller, and piece returns the inactive object that names
 * that controller. film and drawFilm are paired in the same way through the video's name, and
 * drawCurtain supplies the sprite used by each piece. Objects and files are linked only by path
 * strings, so a path or child name changed on one side has to be changed on the other.
 */
#include "StageSequences.h"

#include <cmath>

#include "OutputFile.h"

namespace contentgen {

namespace {
using nlohmann::json;

// At the 100 pixels per unit written by drawCurtain, the cloth is 3.2 by 11 units. Its half width
// of 1.6 is slightly more than kClosed, so the closed curtains overlap in the middle instead of
// leaving a gap.
constexpr int kCurtainWidth = 320, kCurtainHeight = 1100;
constexpr int kFilmSize = 320, kFilmColumns = 6;
// Curtain centres, in stage units: closed they meet in the middle, open they are off the view.
constexpr double kClosed = 1.55, kOpen = 4.6;

json key(double t, double v) { return json::array({t, v}); }

// Both curtains from one side's keys; the right one mirrors the left.
json curtains(const std::vector<std::pair<double, double>>& leftX) {
    // The keys hold distances from the centre, not left-hand positions: {1.3, 4.6} becomes -4.6
    // for the left curtain and 4.6 for the right.
    json left = json::array(), right = json::array();
    for (const auto& [t, x] : leftX) {
        left.push_back(key(t, -x));
        right.push_back(key(t, x));
    }
    // These paths must equal the names piece() gives its two children, since that is how a curve
    // refers to its curtain.
    return json::array({{{"path", "CurtainLeft"}, {"property", "position.x"}, {"keys", left}},
                        {{"path", "CurtainRight"}, {"property", "position.x"}, {"keys", right}}});
}

// The JSON type of the argument picks the field: an integer goes to "int", a string to "object",
// and anything else leaves the event without an argument.
json event(double t, const std::string& function, const json& argument) {
    json e = {{"time", t}, {"function", function}};
    if (argument.is_number_integer()) e["int"] = argument;
    else if (argument.is_string()) e["object"] = argument;
    return e;
}
}  // namespace

void StageSequences::writeController(const std::filesystem::path& file, const json& curves, const json& events) const {
    // Every piece shares the one length, so keys and events have to fit within kPieceSeconds; the
    // latest used here are the curtain keys at 3.0.
    const json clip = {{"length", kPieceSeconds}, {"loop", false}, {"curves", curves}, {"events", events}};
    // A single default state with no parameters or transitions: the clip needs no trigger and has
    // nowhere else to go.
    const json controller = {{"parameters", json::array()},
                             {"defaultState", "Play"},
                             {"states", json::array({{{"name", "Play"}, {"clip", clip}, {"speed", 1}}})},
                             {"transitions", json::array()}};
    OutputFile::write(file, controller.dump(1) + "\n");
}

// The controller is given relative to the output root and without its extension, unlike the file
// path passed to writeController. Both curtains rest at the open position, and one picture serves
// both sides because the right one is flipped.
json StageSequences::piece(const std::string& name, const std::string& controller) const {
    auto curtain = [](const std::string& side, double x, bool flip) {
        return json{{"name", side},
                    {"position", {x, 0.4, 0}},
                    // Over the singers, under the tiles.
                    {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "maps/curtain"}, {"flipX", flip}, {"sortingOrder", 2}}})}};
    };
    return {{"name", name},
            {"active", false},
            {"components", json::array({{{"type", "Animator"}, {"controller", controller}}, {{"type", "AnimationTool"}}})},
            {"children", json::array({curtain("CurtainLeft", -kOpen, false), curtain("CurtainRight", kOpen, true)})}};
}

// The curtains part on a stage that is already set, the camera greets each singer in turn.
json StageSequences::entrance(const std::string& id, const Cast& cast, const std::filesystem::path& out) const {
    // Music starts behind closed curtains, which begin to part at 0.3; the first focus at 0.9
    // falls while they are still sliding.
    json events = json::array({event(0.0, "PlayBGMusic", cast.music), event(0.4, "PlaySound", cast.sound),
                               event(0.9, "FocusCharacter", 2), event(1.9, "FocusCharacter", 1)});
    // Focus 0 is requested only when the cast has a companion. At 2.7 it is the latest event, so
    // appending it keeps the list in time order.
    if (cast.companion) events.push_back(event(2.7, "FocusCharacter", 0));
    writeController(out / "maps" / id / "entrance.controller", curtains({{0, kClosed}, {0.3, kClosed}, {1.3, kOpen}}), events);
    return piece("Entrance", "maps/" + id + "/entrance");
}

// The opponent gives in, the crowd cheers, the curtains close.
json StageSequences::ending(const std::string& id, const Cast& cast, const std::filesystem::path& out) const {
    // The character id is used twice, as folder and as file prefix: "abc" gives
    // "chars/abc/abc-tired".
    const json events = json::array({event(0.1, "ChangeOpponentPlayer", "chars/" + cast.opponent + "/" + cast.opponent + "-tired"),
                                     event(0.2, "FocusCharacter", 2), event(0.3, "PlaySound", std::string("Audio/stage-cheer")),
                                     event(1.4, "FocusCharacter", 1)});
    // The curtains stay open until 2.0, after the last focus at 1.4, and are shut by 3.0, leaving
    // 0.2 seconds closed before the clip ends.
    writeController(out / "maps" / id / "ending.controller", curtains({{0, kOpen}, {2.0, kOpen}, {3.0, kClosed}}), events);
    return piece("Ending", "maps/" + id + "/ending");
}

// The player wilts, a sour note, the curtains close.
json StageSequences::lose(const std::string& id, const Cast&, const std::filesystem::path& out) const {
    // Nothing here depends on the cast, so the parameter is unnamed and the signature still
    // matches the other two pieces.
    const json events = json::array({event(0.1, "ChangeMyPlayer", std::string("chars/default-bf/default-bf-tired")),
                                     event(0.2, "FocusCharacter", 1), event(0.3, "PlaySound", std::string("Audio/missnote2"))});
    writeController(out / "maps" / id / "lose.controller", curtains({{0, kOpen}, {1.8, kOpen}, {3.0, kClosed}}), events);
    return piece("Lose", "maps/" + id + "/lose");
}

// The clip path is the .video file drawFilm writes for the same name, without the extension.
json StageSequences::film(const std::string& name) const {
    return {{"name", "EndingFilm"},
            {"active", false},
            {"components", json::array({{{"type", "VideoPlayer"}, {"clip", "videos/" + name}}})}};
}

void StageSequences::drawCurtain(const std::filesystem::path& out) const {
    Picture picture(kCurtainWidth, kCurtainHeight);
    cairo_t* cr = picture.cr();
    const Rgb red = palette_["red"].mix(palette_["night"], 0.35);
    paint::shape(cr, palette_, red, [&] { cairo_rectangle(cr, 4, 4, kCurtainWidth - 8, kCurtainHeight - 8); });
    // Folds: darker valleys down the cloth, a gold hem at the bottom.
    cairo_save(cr);
    cairo_set_line_width(cr, 10);
    paint::set(cr, red.shade());
    // Four folds at x = 64, 128, 192 and 256. They gather in one path for the single stroke below
    // and stop at the height where the hem begins.
    for (int k = 1; k < 5; ++k) {
        const double x = k * kCurtainWidth / 5.0;
        cairo_move_to(cr, x, 8);
        cairo_curve_to(cr, x - 14, kCurtainHeight * 0.4, x + 14, kCurtainHeight * 0.7, x, kCurtainHeight - 60);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Painted after the folds so that it covers their lower ends.
    paint::shape(cr, palette_, palette_["gold"], [&] { cairo_rectangle(cr, 4, kCurtainHeight - 60, kCurtainWidth - 8, 40); });
    picture.writePng(out / "maps" / "curtain.png");
    OutputFile::write(out / "maps" / "curtain.json", json{{"pixelsPerUnit", 100}}.dump(1) + "\n");
}

// The finale: fireworks open over the night one after another, then the farewell.
void StageSequences::drawFilm(const std::string& name, const std::filesystem::path& out) const {
    // Rounds up so that a partly filled last row still gets space; 24 frames in 6 columns need 4
    // rows.
    const int rows = (kFilmFrames + kFilmColumns - 1) / kFilmColumns;
    Picture sheet(kFilmSize * kFilmColumns, kFilmSize * rows);
    cairo_t* cr = sheet.cr();
    json frames = json::array(), paths = json::array();
    const char* colours[3] = {"gold", "magenta", "cyan"};
    const double centres[3][2] = {{0.3, 0.3}, {0.7, 0.25}, {0.5, 0.45}};
    for (int f = 0; f < kFilmFrames; ++f) {
        // Cells fill row by row: frame 8 is column 2 of row 1, at (640, 320).
        const int x = (f % kFilmColumns) * kFilmSize, y = (f / kFilmColumns) * kFilmSize;
        cairo_save(cr);
        // The clip confines cairo_paint to this cell; without it the night colour would wipe the
        // frames already drawn. It is set before the translate because x and y are sheet
        // coordinates, and the restore at the end stops clips and offsets from piling up.
        cairo_rectangle(cr, x, y, kFilmSize, kFilmSize);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        paint::set(cr, palette_["night"]);
        cairo_paint(cr);
        for (int b = 0; b < 3; ++b) {
            // Bursts start five frames apart: at frame 12 the ages are 1.2, 0.7 and 0.2, so all
            // three show at once.
            const double age = (f - b * 5) / 10.0;  // each burst opens over ten frames
            if (age <= 0 || age > 1.6) continue;
            // Growth stops at age 1 with a radius of about 70 pixels; after that only the alpha
            // falls, for example to 0.4 at age 1.2.
            const double r = kFilmSize * 0.22 * std::min(1.0, age);
            Rgb c = palette_[colours[b]];
            c.a = age > 1 ? 1.6 - age : 1;
            paint::set(cr, c);
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Twelve rays 30 degrees apart, each running from 45% of the radius to its full
            // length, which leaves the centre hollow.
            for (int k = 0; k < 12; ++k) {
                const double a = k * M_PI / 6, cx = centres[b][0] * kFilmSize, cy = centres[b][1] * kFilmSize;
                cairo_move_to(cr, cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a));
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_stroke(cr);
        }
        if (f >= 12) paint::text(cr, palette_, "Hẹn gặp lại!", kFilmSize / 2.0, kFilmSize * 0.8, 36, palette_["cream"]);
        cairo_restore(cr);
        // Adding 100 and dropping the first digit pads to two digits: frame 7 becomes "f07". This
        // holds up to frame 99.
        const std::string frameName = "f" + std::to_string(100 + f).substr(1);
        frames.push_back({{"name", frameName}, {"rect", {x, y, kFilmSize, kFilmSize}}});
        paths.push_back("videos/" + name + "/" + frameName);
    }
    sheet.writePng(out / "videos" / (name + ".png"));
    OutputFile::write(out / "videos" / (name + ".json"), json{{"pixelsPerUnit", 100}, {"frames", frames}}.dump(1) + "\n");
    // Frames are listed in playing order; 24 at 8 per second last three seconds.
    OutputFile::write(out / "videos" / (name + ".video"),
                      json{{"frameRate", kFilmFrameRate}, {"frames", paths}, {"audio", "Audio/stage-chime"}}.dump(1) + "\n");
}

}  // namespace contentgen
