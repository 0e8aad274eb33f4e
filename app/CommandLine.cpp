/*
 * Turns the argument list into an Options value in one pass from left to right, or into a message
 * about the first argument that does not fit. Options with a value take it from the next argument
 * through a shared helper, which moves the loop's own index. Single values are checked on the
 * spot, while conflicts between options wait until the pass is over, so their order does not
 * matter. Nothing ties the usage text to the parser's branches: a new option has to be added to
 * both.
 */
#include "app/CommandLine.h"

#include "engine/core/Text.h"

namespace app {

std::string usage() {
    return "Usage: game [options]\n"
           "  --headless         run without a window or sound device\n"
           "  --screenshot FILE  save the last frame (see --frames) as a PNG, with or without a\n"
           "                     window; headless it is drawn offscreen\n"
           "  --frames N         stop after N frames\n"
           "  --data-dir DIR     keep saves, settings and logs in DIR (default: $IVORAK_DATA_DIR,\n"
           "                     else ~/.local/share/ivorak)\n"
           "  --scene NAME       start in scene NAME instead of Boot (the engine's sample: Sample)\n"
           "  --sdk PATH=VALUE   set a setting of the stand-in ad, analytics and haptics services\n"
           "                     (for example ads.primary.rewarded.fill=false); repeatable\n"
           "  --chart-info NAME  load the chart of song NAME, print it and its errors, and stop\n"
           "  --play-through ID  play built-in song ID (all: every one) headless to its end,\n"
           "                     printing music time, rows and beats each second, and stop\n"
           "  --song ID          play built-in song ID in free play; headless without --frames it\n"
           "                     stops at the result and prints tiles, hits, misses, score,\n"
           "                     accuracy and perfects (exit 0 when every player tile was hit)\n"
           "  --week N           play story week N from its first song; headless without --frames\n"
           "                     it presses Next on each result, prints each result and the\n"
           "                     totals, and stops as the next week starts (exit 0 when every\n"
           "                     song of the week reached its result with no miss)\n"
           "  --script FILE      play the steps of FILE (tests/e2e/README.md) and stop: headless\n"
           "                     on the frame clock, the same every run, else in the window on\n"
           "                     the real clock; exit 1 at the first failing step\n"
           "  --autoplay         the game hits the player's tiles itself (test mode)\n"
           "  --difficulty D     with --chart-info, --play-through, --song or --week: easy,\n"
           "                     normal (default) or hard\n"
           "  --seed N           seed the run's random draws (bonus rows, shuffles, effects) with\n"
           "                     N, a whole number from 0; without it a seed is drawn and logged\n"
           "                     at start, so that a run can be repeated exactly\n"
           "  --help             show this text\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    // Takes the argument after the current option as its value. It advances the caller's i, so the
    // loop goes on behind the value; at the end of the list it returns false and changes nothing.
    // A leading dash is not looked at: in "--scene --headless" the scene's name is "--headless".
    auto value = [&](size_t& i, std::string& out) -> bool {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return true;
    };
    // A repeated option overwrites its earlier value, so "--frames 10 --frames 20" leaves 20;
    // --sdk collects its values instead.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // The pass goes on after --help, so a mistake behind it is still reported as an error.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(i, v)) return {std::nullopt, "--frames needs a number"};
            auto n = engine::text::parseInt64(v);
            // Negative counts are refused because a negative frames means no limit in Options;
            // zero is accepted.
            if (!n || *n < 0) return {std::nullopt, "--frames needs a whole number of frames, not '" + v + "'"};
            o.frames = *n;
        } else if (a == "--data-dir") {
            // An empty name is refused because runGame takes an empty dataDir to mean that the
            // option was not given.
            if (!value(i, v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--screenshot needs a file name"};
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--scene needs a scene name"};
            o.scene = v;
        } else if (a == "--sdk") {
            // The path needs at least one character but the value may be empty: "a=" passes, "=a"
            // and "a" do not. front() is reached only once an '=' was found, so v is not empty
            // there.
            if (!value(i, v) || v.find('=') == std::string::npos || v.front() == '=')
                return {std::nullopt, "--sdk needs a setting as path=value"};
            o.sdkSettings.push_back(v);
        } else if (a == "--chart-info") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--chart-info needs a song name"};
            o.chartInfo = v;
        } else if (a == "--play-through") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--play-through needs a song id, or all"};
            o.playThrough = v;
        } else if (a == "--song") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--song needs a song id"};
            o.song = v;
        } else if (a == "--week") {
            if (!value(i, v)) return {std::nullopt, "--week needs a week number"};
            auto n = engine::text::parseInt64(v);
            // The range is checked in 64 bits, before the value is narrowed to int. Whether such a
            // week exists is not checked here.
            if (!n || *n < 0 || *n > 1000) return {std::nullopt, "--week needs a week number from 0, not '" + v + "'"};
            o.week = int(*n);
        } else if (a == "--script") {
            if (!value(i, v) || v.empty()) return {std::nullopt, "--script needs a file name"};
            o.script = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--difficulty") {
            if (!value(i, v) || (v != "easy" && v != "normal" && v != "hard"))
                return {std::nullopt, "--difficulty needs easy, normal or hard"};
            o.difficulty = v;
        } else if (a == "--seed") {
            if (!value(i, v)) return {std::nullopt, "--seed needs a number"};
            auto n = engine::text::parseInt64(v);
            // Negative numbers are refused before the cast, which would turn -1 into 2^64 - 1.
            if (!n || *n < 0) return {std::nullopt, "--seed needs a whole number from 0, not '" + v + "'"};
            o.seed = uint64_t(*n);
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    if (o.week && !o.song.empty()) return {std::nullopt, "--week and --song each choose what to play; give one"};
    // frames starts at -1 and the parser refuses negatives, so 0 or more means that --frames was
    // given; "--frames 0" conflicts with a script too.
    if (!o.script.empty() && o.frames >= 0) return {std::nullopt, "--script and --frames each say when the run ends; give one"};
    return {o, ""};
}

}  // namespace app
