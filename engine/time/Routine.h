#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a routine can wait for with co_await.
struct WaitForSeconds { float seconds; };          // game time: stands still at time scale 0
struct WaitForSecondsRealtime { float seconds; };  // real time: ignores the time scale
struct NextFrame {};                                // resumes in the next frame, after Update
struct WaitForEndOfFrame {};                        // after this frame's LateUpdate and drawing
struct WaitForFixedUpdate {};                       // after the next fixed step
struct WaitUntil { std::function<bool()> predicate; };
struct WaitWhile { std::function<bool()> predicate; };

struct RoutineStatus {
    bool finished = false;  // ran to its end, failed or was stopped
};

// A started routine. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool valid() const { return status_ != nullptr; }
    bool isRunning() const { return status_ && !status_->finished; }
    const std::shared_ptr<RoutineStatus>& status() const { return status_; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Predicate, Nested };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t notBeforeFrame = 0;
    int64_t fixedStepAfter = 0;
    bool predicateWanted = true;  // WaitUntil waits for true, WaitWhile for false
    std::function<bool()> predicate;
};

class RoutineScheduler;

// A timed routine: a C++20 coroutine that waits with co_await and is resumed by the engine
// between frames. Building one runs nothing; it runs once started on a component (or awaited
// by another routine, which then waits for it to end).
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr exception;
        std::coroutine_handle<promise_type> pendingChild;

        // A routine stopped in the very step that awaited a child never hands the child to the
        // scheduler; it goes with its parent.
        ~promise_type() {
            if (pendingChild) pendingChild.destroy();
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(Routine&& child);
        Awaiter await_transform(RoutineHandle handle);
        // Anything shared that reports isDone(): resource requests, scene loads, web requests.
        template <class Op>
            requires requires(const Op& op) { { op->isDone() } -> std::convertible_to<bool>; }
        Awaiter await_transform(Op op) {
            return await_transform(WaitUntil{[op = std::move(op)] { return bool(op->isDone()); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace engine
