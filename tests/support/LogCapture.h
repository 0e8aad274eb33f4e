#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Collects log lines while it lives, so a test can assert on what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines() const;
    std::vector<std::string> errors() const;
    // True when some line of at least this level contains the text.
    bool contains(const std::string& text, engine::LogLevel atLeast = engine::LogLevel::Info) const;
    void clear();

private:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    // Shared with the sink: a line logged on another thread just as the capture ends lands here
    // rather than in a destroyed object.
    struct State {
        std::mutex mutex;
        std::vector<Line> lines;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    int sink_;
};

}  // namespace testing_support
