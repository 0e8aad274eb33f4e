// Played-run scripts (--script): whatever the file holds, it is refused with a line number or
// read into steps that keep to the limits the runner relies on; read from a file, as the game
// reads it, it comes out the same.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Script.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::view(data, size);
    const app::ScriptParse parsed = app::parseScript(text);
    const auto file = fuzz::dataDir() / "fuzzed.script";
    fuzz::writeFile(file, text);
    const app::ScriptParse read = app::readScript(file.string());
    check(bool(read.script) == bool(parsed.script));
    check(read.script ? read.script->steps.size() == parsed.script->steps.size()
                      : read.error == "script " + file.string() + " " + parsed.error);
    if (!parsed.script) {
        check(!parsed.error.empty());
        check(parsed.error.rfind("line ", 0) == 0 || parsed.error == "the script has no steps");
        return 0;
    }
    check(!parsed.script->steps.empty());
    int lastLine = 0;
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const app::ScriptStep& step : parsed.script->steps) {
        check(step.line > lastLine && step.line <= lines);
        lastLine = step.line;
        check(!step.source.empty());
        check(std::isfinite(step.amount) && step.amount >= -3.5e38 && step.amount <= 3.5e38);
        check(step.timeout >= 0 && step.timeout <= app::kLongestScriptWait);
        using Kind = app::ScriptStep::Kind;
        const bool waits = step.kind == Kind::WaitScene || step.kind == Kind::WaitShows ||
                           step.kind == Kind::WaitLabel || step.kind == Kind::Press;
        check(!waits || step.timeout > 0);
        check(step.kind != Kind::WaitSeconds || (step.amount >= 0 && step.amount <= app::kLongestScriptWait));
        if (step.target.kind == app::ScriptTarget::Kind::Copy) check(step.target.index >= 1);
    }
    return 0;
}
