/*
 * Runs typed lines against a list of registered commands. A line is split into words, recorded in
 * the history and echoed, then matched by its first word, checked for argument count and handed to
 * the command's stored callable, which converts the arguments. Every outcome that needs explaining
 * goes through print, which writes to both the log and the bounded output list. The history cursor
 * is shared: execute resets it and the two history methods move it.
 */
#include "sdk/console/DebugConsole.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"

namespace sdk::console {
namespace {

constexpr size_t kKeptOutput = 500;
constexpr size_t kKeptHistory = 100;

// Words split at spaces; a double-quoted part is one word, so a text argument may hold
// spaces. None when a quote is left open.
std::optional<std::vector<std::string>> splitLine(std::string_view line) {
    // Quotes group but don't separate: ab"c d"e is the single word "abc de". There is no escape,
    // so a word can't contain a quote.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            quoted = true;
            // Marks a word as started even if nothing is between the quotes, so "" gives an empty
            // argument instead of vanishing.
            inWord = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // begins.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

// A word with a space or a quote could never match, because splitLine would break it up or drop
// the quote.
bool isValidWord(std::string_view word) {
    return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '"';
    });
}

}  // namespace

std::string DebugConsole::CommandInfo::usage() const {
    std::string text = word;
    for (ArgumentKind kind : arguments) text += std::string(" <") + usageName(kind) + ">";
    return text;
}

DebugConsole::DebugConsole() {
    // The explicit std::function type is needed, since the template can't deduce its parameter
    // types from a bare lambda.
    std::function<void()> help = [this] { printHelp(); };
    registerCommand("help", "List the commands", help);
}

void DebugConsole::add(Command command) {
    if (!isValidWord(command.info.word)) {
        engine::Log::Warning("Console: '" + command.info.word + "' cannot be a command word");
        return;
    }
    for (auto& existing : commands_) {
        if (existing.info.word == command.info.word) {
            // Replacing in place keeps the command's position in the help list.
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

void DebugConsole::unregisterCommand(std::string_view word) {
    std::erase_if(commands_, [word](const Command& c) { return c.info.word == word; });
}

bool DebugConsole::hasCommand(std::string_view word) const {
    return std::any_of(commands_.begin(), commands_.end(), [word](const Command& c) { return c.info.word == word; });
}

std::vector<DebugConsole::CommandInfo> DebugConsole::commands() const {
    std::vector<CommandInfo> infos;
    for (auto& c : commands_) infos.push_back(c.info);
    return infos;
}

void DebugConsole::print(std::string line) {
    engine::Log::Info("Console: " + line);
    output_.push_back(std::move(line));
    // Drops the oldest lines, so the list never stays above 500 entries.
    if (output_.size() > kKeptOutput) output_.erase(output_.begin(), output_.begin() + (output_.size() - kKeptOutput));
}

void DebugConsole::printHelp() {
    for (auto& c : commands_) print(c.info.usage() + " - " + c.info.description);
}

bool DebugConsole::execute(std::string_view line) {
    std::string text(line);
    auto words = splitLine(text);
    // A blank line leaves no trace in history or output. An unclosed quote is not blank: it goes
    // on, so the line is recorded and can be recalled and corrected.
    if (words && words->empty()) return false;

    // A line equal to the newest entry isn't stored again, so stepping back doesn't stop twice on
    // it.
    if (history_.empty() || history_.back() != text) history_.push_back(text);
    if (history_.size() > kKeptHistory) history_.erase(history_.begin());
    // Past the newest entry, so the next step back gives the line just run.
    historyCursor_ = history_.size();
    print("> " + text);

    if (!words) {
        print("A quote is not closed: " + text);
        return false;
    }
    const std::string& word = words->front();
    auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.info.word == word; });
    if (it == commands_.end()) {
        print("Unknown command '" + word + "'. Type 'help' for the list.");
        return false;
    }
    // The command may replace itself while it runs; keep what it needs.
    Command command = *it;
    std::vector<std::string> arguments(words->begin() + 1, words->end());
    size_t expected = command.info.arguments.size();
    // The count must match before run is called, because invoke indexes the tokens by parameter
    // position.
    if (arguments.size() != expected) {
        std::string needs = expected == 0   ? "takes no arguments"
                            : expected == 1 ? "needs 1 argument"
                                            : "needs " + std::to_string(expected) + " arguments";
        print(word + ": " + needs + ", got " + std::to_string(arguments.size()) + " (usage: " + command.info.usage() + ")");
        return false;
    }
    try {
        // A returned text means an argument could not be read and the callable was not invoked.
        if (auto error = command.run(arguments)) {
            print(*error);
            return false;
        }
    } catch (const std::exception& e) {
        print(word + " failed: " + e.what());
        return false;
    } catch (...) {
        print(word + " failed");
        return false;
    }
    return true;
}

std::optional<std::string> DebugConsole::historyPrevious() {
    // With history "a", "b" the cursor starts at 2: up gives "b", up gives "a", and a further up
    // gives none and leaves the cursor at 0.
    if (history_.empty() || historyCursor_ == 0) return std::nullopt;
    --historyCursor_;
    return history_[historyCursor_];
}

std::optional<std::string> DebugConsole::historyNext() {
    if (historyCursor_ >= history_.size()) return std::nullopt;
    ++historyCursor_;
    // Stepping past the newest entry gives an empty line; one more step down gives none.
    if (historyCursor_ == history_.size()) return std::string();
    return history_[historyCursor_];
}

void DebugConsole::submit() {
    // The input is emptied before the line runs, so anything a command writes to input survives.
    std::string line = std::move(input);
    input.clear();
    execute(line);
}

}  // namespace sdk::console
