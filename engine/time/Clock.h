#pragma once
#include <chrono>

namespace engine {

// Where frame durations come from: the real clock in the game, a manual one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // seconds, any origin
};

class RealClock final : public Clock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
