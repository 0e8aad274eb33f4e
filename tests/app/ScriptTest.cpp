/*
 * Checks app::parseScript, which turns script text into a list of steps or one error, and
 * app::readScript, which does the same for a file. The first test parses one text holding a
 * variety of step forms and compares each step with a table, then looks at the fields that belong
 * to particular kinds. The second feeds malformed texts and looks for the expected fault in the
 * error. The last runs readScript in a child process through readInChild, because a reader that
 * blocks would otherwise stop the whole suite. Each parse gives either a script or an error, so
 * the tests look at parsed.script first.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "ChildRun.h"
#include "TempDir.h"
#include "app/Script.h"

namespace {

using app::ScriptStep;
using app::ScriptTarget;
using Kind = ScriptStep::Kind;

TEST(ScriptTest, EveryStepReadsWithItsArguments) {
    auto parsed = app::parseScript(
        "# a comment line, then a blank one\n"
        "\n"
        "wait scene Home within 20\r\n"
        "wait shows copy SongItem 3   # comments may follow a step\n"
        "wait label Canvas/Score has \"Accuracy:100%\"\n"
        "wait hides AlphaLoadingCanvas within 3\n"
        "wait 2.5\n"
        "press \"Main Camera/Play\" within 4\n"
        "press label \"Next \\\"now\\\"\"\n"
        "press \"label\"\n"
        "whenever copy Dialog 1\n"
        "tap 10 20.5\n"
        "hold 30 40 0.5\n"
        "type \"kẹo bông\"\n"
        "key Escape 0.2\n"
        "key p\n"
        "expect int current-week-unlock -2\n"
        "expect float timeNoteDelay 0.1\n"
        "expect text InUseCharacter \"\"\n"
        "expect missing Rated\n"
        "expect label Canvas/Delay \"100ms\"\n"
        "console \"unlock all\"\n"
        "screenshot shots/home.png\n"
        "listen music 3\n"
        "listen 0.5\n"
        "quit\n");
    // Stops here on a failed parse, since the next line dereferences the script; the parser's own
    // error becomes the failure message.
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& steps = parsed.script->steps;
    // The loop below indexes the table by step number, so a wrong count has to end the test before
    // it reads past the table's 24 rows.
    ASSERT_EQ(steps.size(), 24u);
    // One row per step. An empty text means the step's text is not compared, and target is filled
    // in even for steps that name no object, where Path is the value expected.
    struct Expected {
        Kind kind;
        int line;
        ScriptTarget::Kind target;
        std::string text;
    };
    const Expected expected[] = {
        {Kind::WaitScene, 3, ScriptTarget::Kind::Path, "Home"},
        {Kind::WaitShows, 4, ScriptTarget::Kind::Copy, ""},
        {Kind::WaitLabel, 5, ScriptTarget::Kind::Path, "Accuracy:100%"},
        {Kind::WaitHides, 6, ScriptTarget::Kind::Path, ""},
        {Kind::WaitSeconds, 7, ScriptTarget::Kind::Path, ""},
        {Kind::Press, 8, ScriptTarget::Kind::Path, ""},
        {Kind::Press, 9, ScriptTarget::Kind::Label, ""},
        {Kind::Press, 10, ScriptTarget::Kind::Path, ""},
        {Kind::Whenever, 11, ScriptTarget::Kind::Copy, ""},
        {Kind::Tap, 12, ScriptTarget::Kind::Path, ""},
        {Kind::Hold, 13, ScriptTarget::Kind::Path, ""},
        {Kind::Type, 14, ScriptTarget::Kind::Path, "kẹo bông"},
        {Kind::Key, 15, ScriptTarget::Kind::Path, "Escape"},
        {Kind::Key, 16, ScriptTarget::Kind::Path, "p"},
        {Kind::ExpectInt, 17, ScriptTarget::Kind::Path, "current-week-unlock"},
        {Kind::ExpectFloat, 18, ScriptTarget::Kind::Path, "timeNoteDelay"},
        {Kind::ExpectText, 19, ScriptTarget::Kind::Path, "InUseCharacter"},
        {Kind::ExpectMissing, 20, ScriptTarget::Kind::Path, "Rated"},
        {Kind::ExpectLabel, 21, ScriptTarget::Kind::Path, "100ms"},
        {Kind::Console, 22, ScriptTarget::Kind::Path, "unlock all"},
        {Kind::Screenshot, 23, ScriptTarget::Kind::Path, "shots/home.png"},
        {Kind::Listen, 24, ScriptTarget::Kind::Path, ""},
        {Kind::Listen, 25, ScriptTarget::Kind::Path, ""},
        {Kind::Quit, 26, ScriptTarget::Kind::Path, ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        // Adds the step's own source line to any failure in this pass, as the index alone says
        // little.
        SCOPED_TRACE(steps[i].source);
        EXPECT_EQ(steps[i].kind, expected[i].kind);
        EXPECT_EQ(steps[i].line, expected[i].line);
        EXPECT_EQ(steps[i].target.kind, expected[i].target);
        // Rows with an empty text are skipped here; what those steps carry is in target, amount or
        // timeout and is checked by index below.
        if (!expected[i].text.empty()) {
            EXPECT_EQ(steps[i].text, expected[i].text);
        }
    }
    // This line of the script ends in a carriage return and a line feed, so 20 also shows that the
    // carriage return did not become part of the number.
    EXPECT_EQ(steps[0].timeout, 20);
    EXPECT_EQ(steps[1].target.text, "SongItem");
    EXPECT_EQ(steps[1].target.index, 3);
    // The step has no "within", so it takes the default time-out; the comment after it on the same
    // line is not read as an argument.
    EXPECT_EQ(steps[1].timeout, app::kDefaultScriptTimeout);
    // "has" asks for a part of the label's text, while "expect label" at steps[18] gives the text
    // without it and leaves contains false.
    EXPECT_TRUE(steps[2].contains);
    EXPECT_EQ(steps[2].target.text, "Canvas/Score");
    EXPECT_EQ(steps[3].target.text, "AlphaLoadingCanvas");
    EXPECT_EQ(steps[3].timeout, 3);
    EXPECT_EQ(steps[4].amount, 2.5);
    EXPECT_EQ(steps[5].target.text, "Main Camera/Play");
    // The script holds backslash-quote pairs inside the quoted text, and they come out as plain
    // quotes.
    EXPECT_EQ(steps[6].target.text, "Next \"now\"");
    EXPECT_EQ(steps[7].target.text, "label");  // quoted: a path, not the keyword
    EXPECT_EQ(steps[9].y, 20.5);
    EXPECT_EQ(steps[10].amount, 0.5);
    EXPECT_EQ(steps[14].number, -2);
    // 0.1 has no exact binary form, so it is compared as a float within a few units in the last
    // place. 2.5, 20.5 and 0.5 are exact and can use EXPECT_EQ.
    EXPECT_FLOAT_EQ(float(steps[15].amount), 0.1f);
    EXPECT_EQ(steps[16].value, "");
    EXPECT_FALSE(steps[18].contains);
    EXPECT_TRUE(steps[21].musicOnly);
    EXPECT_EQ(steps[21].amount, 3);
    EXPECT_FALSE(steps[22].musicOnly);
    EXPECT_EQ(steps[22].amount, 0.5);
    // The source keeps the quotes as they were written, not the unquoted text that the step's
    // fields hold.
    EXPECT_EQ(steps[2].source, "wait label Canvas/Score has \"Accuracy:100%\"");
    EXPECT_TRUE(parsed.script->takesScreenshots());
}

// Each text holds one fault, or no steps at all, so a row fails only when its own check is lost or
// its wording changes.
TEST(ScriptTest, AMalformedScriptIsRefusedNamingTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The error is a part to be found in the message, not the whole of it: some rows include the
    // "line N:" prefix and the others leave it out. Among the numbers, nan compares false with
    // every bound, so a check for "too small or too large" alone would let it through, and
    // 2147483648 is one more than a 32-bit int can hold.
    const Case cases[] = {
        {"", "the script has no steps"},
        {"# only a comment\n\n", "the script has no steps"},
        {"wait scene Home\njump 3", "line 2: no step is called 'jump'"},
        {"wait scene", "line 1: missing the scene's name"},
        {"wait", "line 1: wait needs scene, shows, hides, label or a number of seconds"},
        {"wait soon", "wait needs scene, shows, hides, label or a number of seconds"},
        {"wait -1", "the seconds to wait must be a number from 0 to 3600, not '-1'"},
        {"wait scene Home within 0", "the time-out must be a number from 0.001"},
        {"wait scene Home within 1e9", "the time-out must be a number"},
        {"wait scene Home within nan", "the time-out must be a number"},
        {"wait scene Home soon", "'soon' is more than the step takes"},
        {"wait label Canvas/Score Accuracy", "the label's text goes in double quotes"},
        {"press", "missing the object's path"},
        {"press label Next", "the label's text goes in double quotes"},
        {"press copy Row 0", "the copy's number must be a whole number from 1"},
        {"press copy Row", "missing the copy's number"},
        {"press \"\"", "the object's path is empty"},
        {"press \"Canvas/Play", "a quoted text is not closed"},
        {"press \"Canvas\"/Play", "a quoted text runs into '/'"},
        {"press Canvas\"Play\"", "quote the whole word"},
        {"tap 10", "missing y"},
        {"hold 10 20", "missing the seconds held"},
        {"type kẹo", "the text to type goes in double quotes"},
        {"type \"\"", "the text to type is empty"},
        {"key Hyper", "no key is called 'Hyper'"},
        {"expect int week 2.5", "the expected value must be a whole number"},
        {"expect int week 2147483648", "the expected value must be a whole number"},
        {"expect bool week true", "expect needs int, float, text, missing or label"},
        {"expect text InUseCharacter bé", "the expected text goes in double quotes"},
        {"console \"  \"", "the console line is empty"},
        {"quit now", "'now' is more than the step takes"},
        {"listen", "missing the seconds to listen"},
        {"listen music", "missing the seconds to listen"},
        {"listen 0", "the seconds to listen must be a number from 0.05 to 3600"},
        {"listen loud 2", "the seconds to listen must be a number"},
        {"listen music 2 loud", "'loud' is more than the step takes"},
    };
    // The message prints the script beside the error it got, as the rows share one assertion.
    for (const Case& c : cases) {
        auto parsed = app::parseScript(c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " -> " << parsed.error;
    }
    auto nul = app::parseScript(std::string_view("quit\n\0", 6));
    EXPECT_FALSE(nul.script);
    EXPECT_EQ(nul.error, "line 2: the line holds a NUL character");
    // The whole line goes with the fault, so the writer sees which of several alike it was.
    EXPECT_EQ(app::parseScript("wait 1\n  press copy Row x  \n").error,
              "line 2: the copy's number must be a whole number from 1 to 100000, not 'x' in: press copy Row x");
}

// What readScript made of the file, from a child given five seconds: a reader that waits in
// open or reads for ever fails here instead of holding the suite.
std::string readInChild(const std::string& file) {
    // The text returned by the lambda comes back as run.report, so success and refusal reach the
    // parent as one string to compare.
    const testing_support::ChildRun run = testing_support::runInChild([&] {
        // Set inside the lambda, so that the timer belongs to the child. SIGALRM ends a process
        // that does not handle it, which is what breaks a blocked open or an endless read.
        alarm(5);
        const app::ScriptParse parsed = app::readScript(file);
        return parsed.script ? "read " + std::to_string(parsed.script->steps.size()) + " steps" : parsed.error;
    });
    if (!run.ran) return run.report;
    // WTERMSIG has a meaning only when WIFSIGNALED is true. A reader that hung is reported here by
    // the number of SIGALRM, which matches none of the expected outcomes.
    if (WIFSIGNALED(run.status)) return "the reader was stopped by signal " + std::to_string(WTERMSIG(run.status));
    return run.report;
}

// The file named by --script is read up to the limit whatever it is, and what is not a regular
// file is refused before a byte is read: a device never ends and a FIFO waits for a writer.
TEST(ScriptTest, AScriptFileIsReadWithinTheLimitAndOnlyWhenItIsARegularFile) {
    testing_support::TempDir dir;
    const std::string fifo = (dir / "fifo").string();
    // Asserted, because without the FIFO its case would meet a missing file instead of one that
    // blocks.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string step = "wait 1\n";
    std::string atTheLimit = step;
    // Fills the file to exactly 1 MiB with one long comment: 7 bytes of step, 1048568 '#'
    // characters and a line feed make 1048576. The filler adds no step, so the file reads as 1
    // step.
    atTheLimit += std::string((1 << 20) - atTheLimit.size() - 1, '#') + "\n";
    ASSERT_EQ(atTheLimit.size(), size_t(1 << 20));
    const auto fits = dir.write("fits.script", atTheLimit);
    // Five bytes over the limit. A reader that cut the file at the limit would still find one good
    // step, so the expected refusal tells the two apart.
    const auto oversized = dir.write("oversized.script", atTheLimit + "quit\n");
    std::filesystem::create_directories(dir / "folder.script");
    struct Case {
        std::string file;
        std::string outcome;
    };
    // Whole messages are compared here, not parts, and each names the path as it was given. The
    // last one ends in the system's own text for ENOENT.
    const Case cases[] = {
        {fits.string(), "read 1 steps"},
        {"/dev/zero", "cannot read the script '/dev/zero': it is not a regular file"},
        {fifo, "cannot read the script '" + fifo + "': it is not a regular file"},
        {oversized.string(), "the script '" + oversized.string() + "' is larger than 1 MiB"},
        {(dir / "folder.script").string(), "cannot read the script '" + (dir / "folder.script").string() + "': it is not a regular file"},
        {(dir / "missing.script").string(),
         "cannot read the script '" + (dir / "missing.script").string() + "': No such file or directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(readInChild(c.file), c.outcome) << c.file;
}

}  // namespace
