#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int64_t frames = -1;  // negative: until the player quits
    std::string dataDir;
    std::string scene;  // empty: the boot scene, or the engine sample while the game has none
    std::string screenshot;  // PNG of the last frame; empty: none
    bool help = false;
    std::string chartInfo;  // --chart-info: print this song's chart and stop
    std::string playThrough;  // --play-through: play this built-in song (or "all") headless and stop
    std::string difficulty = "normal";
    std::string song;       // --song: play this built-in song in free play
    std::optional<int> week;  // --week: play this story week
    bool autoplay = false;  // --autoplay: the game plays the player's tiles itself
    std::vector<std::string> sdkSettings;  // --sdk path=value, for the stand-in services
    std::string script;  // --script: play this file's steps, then stop
    std::optional<uint64_t> seed;  // --seed: every random draw of the run follows it; none: drawn once
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
