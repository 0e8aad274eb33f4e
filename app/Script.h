#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A played run read from a `--script` file: one step a line, in the order they run. The file
// is read whole before the game starts, so a mistake in line 40 is told before line 1 plays.
// The format is described in tests/e2e/README.md.
struct ScriptTarget {
    enum class Kind { Path, Label, Copy };
    Kind kind = Kind::Path;
    std::string text;  // the path, the label's text, or the template's name
    int index = 0;     // Copy: which shown copy, counted from 1 top to bottom, then left to right
};

struct ScriptStep {
    enum class Kind {
        WaitScene, WaitShows, WaitHides, WaitLabel, WaitSeconds, Press, Tap, Hold, Type, Key, Whenever,
        ExpectInt, ExpectFloat, ExpectText, ExpectMissing, ExpectLabel, Console, Screenshot, Quit, Listen
    };
    Kind kind = Kind::Quit;
    int line = 0;        // in the file, from 1
    std::string source;  // the line as written, for messages
    ScriptTarget target;
    // The scene, label text, typed text, key name, stored key, console line or file name.
    std::string text;
    std::string value;      // ExpectText: the text the stored key should hold
    bool contains = false;  // WaitLabel, ExpectLabel: the label only has to contain the text
    long long number = 0;   // ExpectInt
    double amount = 0;      // ExpectFloat; WaitSeconds; Hold and Key: seconds held
    double x = 0, y = 0;    // Tap, Hold: screen pixels from the bottom left
    bool musicOnly = false; // Listen: only what sources play as their own clip, not one-shot effects
    double timeout = 0;     // every step that waits gives up after this many seconds
};

struct Script {
    std::vector<ScriptStep> steps;
    bool takesScreenshots() const;
};

struct ScriptParse {
    std::optional<Script> script;
    std::string error;  // "line N: what is wrong", when script is empty
};

inline constexpr double kDefaultScriptTimeout = 10;
// A `listen` step fails when the level of what it heard is below this (dB of full scale).
inline constexpr double kSilenceDb = -60;
// No wait of a script may outlast this; a run that can hang is not a test.
inline constexpr double kLongestScriptWait = 3600;

ScriptParse parseScript(std::string_view text);
// Reads and parses a script file; the error names the file.
ScriptParse readScript(const std::string& file);

}  // namespace app
