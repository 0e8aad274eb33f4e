#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "sdk/console/CommandArgument.h"

namespace sdk::console {

// The in-game debug console for testers: commands are registered by word with a description
// and a callable, whose parameter types (int, float, text, bool, or none) say how the typed
// arguments are read. A typed line runs the command it names; an unknown word, a wrong count
// or an argument of the wrong kind prints one clear line instead and runs nothing. Lines typed
// are kept in a history to step through. Registering a word again replaces its command.
// "help" lists the commands. Main thread.
class DebugConsole {
public:
    struct CommandInfo {
        std::string word;
        std::string description;
        std::vector<ArgumentKind> arguments;
        std::string usage() const;  // "kc <int>"
    };

    DebugConsole();

    template <class... Args>
    void registerCommand(std::string word, std::string description, void (*method)(Args...)) {
        registerCommand(std::move(word), std::move(description), std::function<void(Args...)>(method));
    }
    template <class... Args>
    void registerCommand(std::string word, std::string description, std::function<void(Args...)> fn);
    void unregisterCommand(std::string_view word);
    bool hasCommand(std::string_view word) const;
    std::vector<CommandInfo> commands() const;

    // Runs one typed line; true when a command ran (and returned without an exception).
    bool execute(std::string_view line);

    // What the console printed, oldest first (the latest few hundred lines).
    const std::vector<std::string>& output() const { return output_; }
    void clearOutput() { output_.clear(); }
    const std::vector<std::string>& history() const { return history_; }
    // The previous / next line of the history, for the up and down keys; none past the ends
    // (down past the newest gives an empty line to type on).
    std::optional<std::string> historyPrevious();
    std::optional<std::string> historyNext();

    // The overlay: shown or not (the backquote key toggles it), and the line being typed.
    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    void toggle() { open_ = !open_; }
    std::string input;
    // Runs the line being typed and clears it.
    void submit();

private:
    struct Command {
        CommandInfo info;
        // Reads the arguments and runs; the error line when an argument does not read.
        std::function<std::optional<std::string>(const std::vector<std::string>&)> run;
    };
    void add(Command command);
    void print(std::string line);
    void printHelp();

    template <class... Args, size_t... I>
    static std::optional<std::string> invoke(const std::function<void(Args...)>& fn, const CommandInfo& info,
                                             const std::vector<std::string>& tokens, std::index_sequence<I...>);

    std::vector<Command> commands_;
    std::vector<std::string> output_;
    std::vector<std::string> history_;
    size_t historyCursor_ = 0;
    bool open_ = false;
};

template <class... Args, size_t... I>
std::optional<std::string> DebugConsole::invoke(const std::function<void(Args...)>& fn, const CommandInfo& info,
                                                const std::vector<std::string>& tokens, std::index_sequence<I...>) {
    std::tuple<std::optional<ArgumentType<Args>>...> parsed{CommandArgument<ArgumentType<Args>>::parse(tokens[I])...};
    std::optional<std::string> error;
    auto check = [&](size_t index, bool ok, ArgumentKind kind) {
        if (ok || error) return;
        error = info.word + ": '" + tokens[index] + "' is not " + expectation(kind) + " (usage: " + info.usage() + ")";
    };
    (check(I, std::get<I>(parsed).has_value(), CommandArgument<ArgumentType<Args>>::kind), ...);
    (void)check;  // a command without arguments checks nothing
    if (error) return error;
    fn(std::move(*std::get<I>(parsed))...);
    return std::nullopt;
}

template <class... Args>
void DebugConsole::registerCommand(std::string word, std::string description, std::function<void(Args...)> fn) {
    Command command;
    command.info.word = std::move(word);
    command.info.description = std::move(description);
    command.info.arguments = {CommandArgument<ArgumentType<Args>>::kind...};
    CommandInfo info = command.info;
    command.run = [fn = std::move(fn), info](const std::vector<std::string>& tokens) -> std::optional<std::string> {
        return invoke(fn, info, tokens, std::index_sequence_for<Args...>{});
    };
    add(std::move(command));
}

}  // namespace sdk::console
