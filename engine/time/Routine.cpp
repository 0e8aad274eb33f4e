/*
 * Turns each co_await operand into a WaitState in the routine's own promise, which tells the
 * resuming side what the routine waits for. The returned Awaiter is never ready, so the routine
 * suspends every time, even when the wait is already over. Each overload replaces the whole state,
 * leaving nothing of the previous wait.
 */
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace engine {
namespace {

int64_t nextFrame() { return Time::frameCount() + 1; }

}  // namespace

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(WaitForSeconds w) {
    // At game time 10, a 2.5 second wait stores 12.5; zero seconds still records the next frame as
    // the earliest.
    wait = WaitState{WaitKind::Seconds, Time::time() + w.seconds, nextFrame(), 0, true, {}};
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForSecondsRealtime w) {
    wait = WaitState{WaitKind::SecondsRealtime, Time::realtimeSinceStartup() + w.seconds, nextFrame(), 0, true, {}};
    return {};
}

Promise::Awaiter Promise::await_transform(NextFrame) {
    wait = WaitState{WaitKind::NextFrame, 0, nextFrame(), 0, true, {}};
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForEndOfFrame) {
    // Asked during this frame's end-of-frame step, it means the next frame's.
    int64_t frame = Time::phase() == FramePhase::EndOfFrame ? nextFrame() : Time::frameCount();
    wait = WaitState{WaitKind::EndOfFrame, 0, frame, 0, true, {}};
    return {};
}

Promise::Awaiter Promise::await_transform(WaitForFixedUpdate) {
    // Stores the current step count, so a wait begun at count 7 needs a later step.
    wait = WaitState{WaitKind::FixedUpdate, 0, 0, Time::fixedStepCount(), true, {}};
    return {};
}

Promise::Awaiter Promise::await_transform(WaitUntil w) {
    wait = WaitState{WaitKind::Predicate, 0, nextFrame(), 0, true, std::move(w.predicate)};
    // Calling an empty std::function would throw, so this becomes a one-frame wait.
    if (!wait.predicate) wait.kind = WaitKind::NextFrame;
    return {};
}

Promise::Awaiter Promise::await_transform(WaitWhile w) {
    wait = WaitState{WaitKind::Predicate, 0, nextFrame(), 0, false, std::move(w.predicate)};
    if (!wait.predicate) wait.kind = WaitKind::NextFrame;
    return {};
}

Promise::Awaiter Promise::await_transform(Routine&& child) {
    wait = WaitState{WaitKind::Nested, 0, 0, 0, true, {}};
    // Releasing transfers the coroutine frame to this promise; otherwise the child's destructor
    // would destroy it.
    pendingChild = child.release();
    if (!pendingChild) wait.kind = WaitKind::None;  // awaiting an empty routine costs nothing
    return {};
}

Promise::Awaiter Promise::await_transform(RoutineHandle handle) {
    auto status = handle.status();
    if (!status) return await_transform(NextFrame{});
    // The lambda shares ownership of the status, so it outlives the handle.
    return await_transform(WaitUntil{[status] { return status->finished; }});
}

}  // namespace engine
