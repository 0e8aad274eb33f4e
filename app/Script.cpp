/*
 * Reads a play script, one step a line, into a list of steps without running any of them.
 * readScript loads the file within a size limit and passes the text to parseScript, which cuts it
 * into lines; tokenize splits a line into words, and readStep takes them one after another through
 * a Words cursor. Words keeps the first error of a line and lets later reads return empty or zero
 * values, so readStep can read on without testing each result. The first bad line ends the parse,
 * and its message gains the line's position and then the file's name on the way out.
 */
#include "app/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Text.h"
#include "engine/input/Keys.h"

namespace app {
namespace {

using Kind = ScriptStep::Kind;

// The text is stored without its quotes, so the flag is what tells the keyword label from an
// object named "label".
struct Token {
    std::string text;
    bool quoted = false;
};

// Words are split at spaces and tabs; a double-quoted word may hold spaces, \" and \\. A '#'
// that starts a word starts a comment.
std::optional<std::vector<Token>> tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i];
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return std::nullopt;
            }
            // Without this check, "a"b would silently become two words.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                error = "a quoted text runs into '" + std::string(1, line[i]) + "'; put a space after it";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                if (line[i] == '"') {
                    error = "a '\"' inside the word '" + token.text + "'; quote the whole word";
                    return std::nullopt;
                }
                token.text += line[i++];
            }
        }
        // An empty quoted text is pushed as well, so "" counts as a word and can be given where a
        // label's text is expected.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Reads one line's words from the front; the first problem found is kept as the error.
class Words {
public:
    explicit Words(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool done() const { return next_ >= tokens_.size(); }
    // An empty error means that all went well, so a message passed to fail must not be empty.
    bool failed() const { return !error.empty(); }
    // The next word when it is this bare keyword (a quoted one is a name, never a keyword).
    bool keyword(std::string_view word) {
        // The word is used up only when it matches, so callers can try one keyword after another
        // on the same word.
        if (done() || tokens_[next_].quoted || tokens_[next_].text != word) return false;
        ++next_;
        return true;
    }
    // Takes a bare or a quoted word, so a name with spaces can be given in quotes. On failure it
    // returns an empty string and does not move on.
    std::string word(const char* what) {
        if (done()) return fail(std::string("missing ") + what);
        if (tokens_[next_].text.empty()) return fail(std::string(what) + " is empty");
        return tokens_[next_++].text;
    }
    // A quoted text; it may be empty ("" is a label that reads nothing).
    std::string quoted(const char* what) {
        if (done()) return fail(std::string("missing ") + what + " (in double quotes)");
        if (!tokens_[next_].quoted) return fail(std::string(what) + " goes in double quotes");
        return tokens_[next_++].text;
    }
    // Both bounds are allowed values. The result is 0 after a failure, including one from an
    // earlier read on the line, so it means something only while failed() is false.
    double number(const char* what, double low, double high) {
        std::string text = word(what);
        if (failed()) return 0;
        auto value = engine::text::parseDouble(text);
        // NaN would pass both comparisons, since each is false for it; isfinite is what refuses
        // it.
        if (!value || !std::isfinite(*value) || *value < low || *value > high) {
            fail(std::string(what) + " must be a number from " + engine::text::formatFloat(low, 3) + " to " +
                 engine::text::formatFloat(high, 3) + ", not '" + text + "'");
            return 0;
        }
        return *value;
    }
    // Works like number, but compares in 64 bits, so a caller may narrow the result to int when
    // its bounds fit one.
    long long whole(const char* what, long long low, long long high) {
        std::string text = word(what);
        if (failed()) return 0;
        auto value = engine::text::parseInt64(text);
        if (!value || *value < low || *value > high) {
            fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not '" + text + "'");
            return 0;
        }
        return *value;
    }
    // Later errors on a line tend to follow from the first, so only the first is kept. The empty
    // string it returns lets the string readers write "return fail(...)".
    std::string fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return {};
    }
    // Gives just the next word, not all that follow, and does not use it up.
    std::string rest() const { return done() ? std::string() : tokens_[next_].text; }

    std::string error;

private:
    std::vector<Token> tokens_;
    size_t next_ = 0;
};

// Three forms: label "TEXT", copy NAME N, or a plain object path. "copy Row 2" gives the text Row
// and the index 2, with copies counted from 1. An object whose path is just label or copy has to
// be quoted, since a bare word is taken as the keyword.
ScriptTarget readTarget(Words& words) {
    ScriptTarget target;
    if (words.keyword("label")) {
        target.kind = ScriptTarget::Kind::Label;
        target.text = words.quoted("the label's text");
    } else if (words.keyword("copy")) {
        target.kind = ScriptTarget::Kind::Copy;
        target.text = words.word("the template's name");
        target.index = int(words.whole("the copy's number", 1, 100000));
    } else {
        target.text = words.word("the object's path");
    }
    return target;
}

// "[has] "TEXT"" after a label's path.
void readLabelText(Words& words, ScriptStep& step) {
    // The text must be quoted, so a bare has cannot be mistaken for it.
    step.contains = words.keyword("has");
    step.text = words.quoted("the label's text");
}

void readTimeout(Words& words, ScriptStep& step) {
    // The default is set first and replaced only when "within" follows.
    step.timeout = kDefaultScriptTimeout;
    if (words.keyword("within")) step.timeout = words.number("the time-out", 0.001, kLongestScriptWait);
}

// Takes the verb, then its words in a fixed order. On failure the step is left half filled;
// parseScript then drops it.
void readStep(Words& words, ScriptStep& step) {
    const std::string verb = words.word("step");
    if (verb == "wait") {
        if (words.keyword("scene")) {
            step.kind = Kind::WaitScene;
            step.text = words.word("the scene's name");
            readTimeout(words, step);
        } else if (words.keyword("shows")) {
            step.kind = Kind::WaitShows;
            step.target = readTarget(words);
            readTimeout(words, step);
        } else if (words.keyword("hides")) {
            step.kind = Kind::WaitHides;
            step.target = readTarget(words);
            readTimeout(words, step);
        } else if (words.keyword("label")) {
            step.kind = Kind::WaitLabel;
            step.target.text = words.word("the label's path");
            readLabelText(words, step);
            readTimeout(words, step);
        } else {
            step.kind = Kind::WaitSeconds;
            // Tested before number() so that a misspelt keyword, as in "wait scen Boot", is
            // answered with the list of choices. number() fails on the same word afterwards, but
            // the first message stays.
            if (words.done() || !engine::text::parseDouble(words.rest()))
                words.fail("wait needs scene, shows, hides, label or a number of seconds");
            step.amount = words.number("the seconds to wait", 0, kLongestScriptWait);
        }
    } else if (verb == "press") {
        step.kind = Kind::Press;
        step.target = readTarget(words);
        readTimeout(words, step);
    } else if (verb == "whenever") {
        step.kind = Kind::Whenever;
        step.target = readTarget(words);
    } else if (verb == "tap" || verb == "hold") {
        step.kind = verb == "tap" ? Kind::Tap : Kind::Hold;
        step.x = words.number("x", 0, 100000);
        step.y = words.number("y", 0, 100000);
        if (step.kind == Kind::Hold) step.amount = words.number("the seconds held", 0.001, 600);
    } else if (verb == "type") {
        step.kind = Kind::Type;
        step.text = words.quoted("the text to type");
        if (!words.failed() && step.text.empty()) words.fail("the text to type is empty");
    } else if (verb == "key") {
        step.kind = Kind::Key;
        step.text = words.word("the key's name");
        // Looked up while reading, so an unknown key is reported before the first step is played.
        if (!words.failed() && engine::keys::indexOf(step.text) < 0) words.fail("no key is called '" + step.text + "'");
        // Without a number the amount is 0, which the range from 0.001 cannot give, so the two
        // cases stay apart.
        step.amount = words.done() ? 0 : words.number("the seconds held", 0.001, 600);
    } else if (verb == "expect") {
        if (words.keyword("int")) {
            step.kind = Kind::ExpectInt;
            step.text = words.word("the stored key");
            step.number = words.whole("the expected value", INT32_MIN, INT32_MAX);
        } else if (words.keyword("float")) {
            step.kind = Kind::ExpectFloat;
            step.text = words.word("the stored key");
            // The bounds lie just inside the range of a float, whose largest value is about
            // 3.4028e38, so the double read here still fits one.
            step.amount = words.number("the expected value", -3.4e38, 3.4e38);
        } else if (words.keyword("text")) {
            step.kind = Kind::ExpectText;
            step.text = words.word("the stored key");
            // An empty text is accepted here, so a step can expect a stored text to be empty.
            step.value = words.quoted("the expected text");
        } else if (words.keyword("missing")) {
            step.kind = Kind::ExpectMissing;
            step.text = words.word("the stored key");
        } else if (words.keyword("label")) {
            step.kind = Kind::ExpectLabel;
            step.target.text = words.word("the label's path");
            readLabelText(words, step);
        } else {
            words.fail("expect needs int, float, text, missing or label");
        }
    } else if (verb == "console") {
        step.kind = Kind::Console;
        step.text = words.quoted("the console line");
        if (!words.failed() && engine::text::trim(step.text).empty()) words.fail("the console line is empty");
    } else if (verb == "screenshot") {
        step.kind = Kind::Screenshot;
        step.text = words.word("the file name");
    } else if (verb == "listen") {
        step.kind = Kind::Listen;
        // "listen music 5" sets musicOnly and reads 5; "listen 5" leaves it false.
        step.musicOnly = words.keyword("music");
        step.amount = words.number("the seconds to listen", 0.05, kLongestScriptWait);
    } else if (verb == "quit") {
        step.kind = Kind::Quit;
    } else if (!words.failed()) {
        words.fail("no step is called '" + verb + "'");
    }
    // Leftover words are an error, so "quit now" is refused and the message names now.
    if (!words.failed() && !words.done()) words.fail("'" + words.rest() + "' is more than the step takes");
}

}  // namespace

// runGame asks this before the run, to choose whether a headless script needs offscreen drawing.
bool Script::takesScreenshots() const {
    for (const auto& step : steps)
        if (step.kind == Kind::Screenshot) return true;
    return false;
}

ScriptParse parseScript(std::string_view text) {
    Script script;
    int number = 0;
    size_t start = 0;
    // When no newline is left, start becomes size() + 1 and the loop ends: "a\nb" has size 3 and
    // start goes 0, 2, 4. A text that ends in a newline yields one more, empty line, which is
    // skipped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Files with CRLF line ends leave a '\r' behind, which would otherwise become part of the
        // last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& message) {
            return ScriptParse{std::nullopt, "line " + std::to_string(number) + ": " + message};
        };
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL character");
        std::string error;
        auto tokens = tokenize(line, error);
        if (!tokens) return fail(error);
        // Blank and comment lines give no step but have been counted, so messages match the lines
        // an editor shows.
        if (tokens->empty()) continue;
        ScriptStep step;
        step.line = number;
        step.source = std::string(engine::text::trim(line));
        Words words(std::move(*tokens));
        readStep(words, step);
        if (words.failed()) return fail(words.error + " in: " + step.source);
        script.steps.push_back(std::move(step));
    }
    if (script.steps.empty()) return {std::nullopt, "the script has no steps"};
    return {std::move(script), ""};
}

ScriptParse readScript(const std::string& file) {
    // Far more than any run needs; a wrong file given by mistake is refused, not read whole.
    constexpr size_t kLargest = 1 << 20;
    // Opened without waiting, so that a FIFO with no writer does not hold the run in open, and
    // looked at before a byte is read: a device or a pipe has no size to check and may never end.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, "cannot read the script '" + file + "': " + std::strerror(errno)};
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file examined is the one read even
    // if the path changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {std::nullopt, "cannot read the script '" + file + "': it is not a regular file"};
    }
    // One byte past the limit is enough to know it is too large, whatever the size said.
    std::string text;
    text.resize(kLargest + 1);
    size_t got = 0;
    // read may return fewer bytes than asked for, so the loop goes on until it returns 0 or the
    // buffer is full.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        // A signal interrupted the call before it read anything; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return {std::nullopt, "cannot read the script '" + file + "': " + std::strerror(error)};
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // A file of exactly 1048576 bytes is accepted; one byte more fills the buffer and is refused.
    if (got > kLargest) return {std::nullopt, "the script '" + file + "' is larger than 1 MiB"};
    // Cuts off the unused end of the buffer, whose zero bytes parseScript would refuse as NUL
    // characters.
    text.resize(got);
    ScriptParse parsed = parseScript(text);
    if (!parsed.script) parsed.error = "script " + file + " " + parsed.error;
    return parsed;
}

}  // namespace app
