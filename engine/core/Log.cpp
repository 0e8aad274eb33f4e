/*
 * Sends log messages to stderr, an optional file and a list of sinks, and escapes outside text for
 * use in them. The settings, the open file and the sinks sit in one shared state behind a mutex;
 * logText uses none of it. Write puts a message out as given, so outside text has to go through
 * logText before it becomes part of one.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging works even from the static initialisers of other files.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::string logText(std::string_view text, size_t maxBytes) {
    constexpr std::string_view kCut = "...";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + kCut.size());
    // Where the text may be cut: after whole characters and whole escapes only.
    size_t lastWhole = 0;
    bool cut = false;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t taken = 1;
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // The C1 controls: NEL (U+0085) ends a line for some readers.
            auto d = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += kHex[d >> 4];
            out += kHex[d & 0xf];
            taken = 2;
        } else if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            // The line and paragraph separators, likewise.
            out += static_cast<unsigned char>(text[i + 2]) == 0xa8 ? "\\u2028" : "\\u2029";
            taken = 3;
        } else {
            out += char(c);
            // A UTF-8 sequence is copied whole; a stray byte goes as it is (the log is bytes).
            if (c >= 0xc0) {
                // Takes at most three continuation bytes and stops at the end of the text, so a
                // truncated sequence is not read past its end.
                while (i + taken < text.size() && taken < 4 && (static_cast<unsigned char>(text[i + taken]) & 0xc0) == 0x80) {
                    out += text[i + taken];
                    ++taken;
                }
            }
        }
        i += taken;
        // Tested after appending, so a text whose escaped form is exactly maxBytes long is kept
        // whole.
        if (out.size() > maxBytes) {
            cut = true;
            break;
        }
        // Remembers the last end that leaves room for the dots. With maxBytes 10, eleven plain
        // letters become the first seven plus "...".
        if (out.size() + kCut.size() <= maxBytes) lastWhole = out.size();
    }
    if (cut) {
        out.resize(lastWhole);
        out += kCut;
    }
    return out;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The explicit length is needed because a string_view need not end in a zero byte.
        if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(message.size()), message.data());
        if (s.file.is_open()) {
            s.file << '[' << toString(level) << "] " << message << '\n';
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
        // Copied under the lock and called after it, so a sink may itself log or add and remove
        // sinks without deadlocking on the mutex. A sink removed after this copy still gets the
        // message.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, message);
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Opening an ofstream that is already open fails, so the old file is closed first; with an
    // empty path nothing follows.
    if (s.file.is_open()) s.file.close();
    if (!file.empty()) s.file.open(file, std::ios::app);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

int Log::AddSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // sink.
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

}  // namespace engine
