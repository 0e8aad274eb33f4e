#pragma once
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
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sink_;
};

}  // namespace testing_support
