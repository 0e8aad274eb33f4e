/*
 * Registers a log sink that stores lines as they come in, and answers a test's questions from that
 * store. The sink and the queries take the same mutex, since lines may arrive from other threads.
 */
#include "LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink captures the shared state, not this, so it stays usable however late it is called.
    sink_ = engine::Log::AddSink([state = state_](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (auto& l : state_->lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::errors() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (auto& l : state_->lines)
        if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
}

// Levels compare by their numeric order, whereas errors() takes the Error level alone.
bool LogCapture::contains(const std::string& text, engine::LogLevel atLeast) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (int(l.level) >= int(atLeast) && l.text.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace testing_support
