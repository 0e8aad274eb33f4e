#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log: every failure the game survives is written here with its context.
// Callable from any thread; sinks are called outside the lock, in the calling thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends every line to this file from now on; an empty path closes it.
    static void SetFile(const std::filesystem::path& file);
    // Whether lines go to stderr (on by default; quiet tests turn it off).
    static void SetEcho(bool echo);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

const char* toString(LogLevel level);

// The longest piece of outside text a log line shows unless its writer asks for more.
inline constexpr size_t kLoggedTextLimit = 120;

// Text from outside the game (remote keys and values, ids, file names, backend answers) as a
// log line may show it: control characters, line breaks and DEL as visible escapes ("\n",
// "\x1b", "\u0085"), so that no text can start a forged line of its own, and at most maxBytes
// bytes with "..." at the end where it was cut, never inside a character or an escape. Every
// line that prints outside text goes through this one gate.
std::string logText(std::string_view text, size_t maxBytes = kLoggedTextLimit);

}  // namespace engine
