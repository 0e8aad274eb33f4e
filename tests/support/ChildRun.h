// Runs a piece of a test in a forked child and brings back the text it returns: for work that may
// hang, eat memory or need a mount namespace of its own without taking the suite down with it.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

struct ChildRun {
    std::string report;  // what the body returned, as far as it arrived
    bool ran = false;    // false when no pipe or child could be had (report says why)
    int status = 0;      // the child's status as waitpid gave it
};

// The body runs in the child only; the child exits 0 when its report was sent whole.
ChildRun runInChild(const std::function<std::string()>& body);

}  // namespace testing_support
