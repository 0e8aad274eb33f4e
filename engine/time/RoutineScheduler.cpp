#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_) finish(*r);
    if (current_ == this) current_ = nullptr;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine) return {};
    auto record = std::make_unique<Record>();
    record->owner = &owner;
    record->ownerKey = &owner;
    record->stack.push_back(routine.release());
    record->status = std::make_shared<RoutineStatus>();
    ++owner.runningRoutines_;
    Record& r = *record;
    records_.push_back(std::move(record));
    RoutineHandle handle(r.status);
    ++runDepth_;
    advance(r);  // the first step runs at once, up to its first wait
    --runDepth_;
    if (runDepth_ == 0 && needsCompact_) compact();
    return handle;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle.valid()) return;
    for (auto& r : records_)
        if (r->status == handle.status() && !r->dead) {
            finish(*r);
            return;
        }
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (auto& r : records_)
        if (r->ownerKey == &owner && !r->dead) finish(*r);
}

size_t RoutineScheduler::runningCount() const {
    return size_t(std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->dead; }));
}

bool RoutineScheduler::ready(const Record& record, FramePhase phase) const {
    const WaitState& w = record.stack.back().promise().wait;
    const auto& t = Time::state();
    if (t.frameCount < w.notBeforeFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return phase == FramePhase::Routines;
        case WaitKind::Seconds: return phase == FramePhase::Routines && t.time >= w.until;
        case WaitKind::SecondsRealtime: return phase == FramePhase::Routines && t.realtime >= w.until;
        case WaitKind::EndOfFrame: return phase == FramePhase::EndOfFrame;
        case WaitKind::FixedUpdate: return phase == FramePhase::Fixed && t.fixedStepCount > w.fixedStepAfter;
        case WaitKind::Predicate: return phase == FramePhase::Routines && bool(w.predicate()) == w.predicateWanted;
        case WaitKind::Nested: return false;
    }
    return false;
}

void RoutineScheduler::advance(Record& r) {
    r.resuming = true;
    while (!r.dead && !r.stack.empty()) {
        Routine::Handle top = r.stack.back();
        // The wait is over: what its condition held (a finished request and its asset) goes
        // now, not when the routine next waits or ends.
        top.promise().wait.predicate = nullptr;
        top.resume();
        if (r.dead) break;  // the routine stopped itself (or destroyed its owner)
        auto& promise = top.promise();
        if (promise.exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Component* owner = r.owner.get();
            Log::Error("Routine on " + (owner ? owner->describe() : std::string("a destroyed component")) +
                       " failed and was stopped: " + what);
            finish(r);
            break;
        }
        if (top.done()) {
            top.destroy();
            r.stack.pop_back();
            continue;  // the awaiting routine goes on in the same step
        }
        if (promise.pendingChild) {
            r.stack.push_back(std::exchange(promise.pendingChild, {}));
            continue;  // a nested routine runs at once, up to its first wait
        }
        break;
    }
    r.resuming = false;
    if (r.stack.empty() && !r.dead) finish(r);
}

void RoutineScheduler::finish(Record& r) {
    if (r.dead) return;
    r.dead = true;
    r.status->finished = true;
    if (Component* owner = r.owner.get(); owner && owner->runningRoutines_ > 0) --owner->runningRoutines_;
    needsCompact_ = true;
    // A routine that is being resumed cannot be destroyed from inside itself; advance()
    // returns to us and we destroy it after the resume.
    if (!r.resuming) {
        for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) it->destroy();
        r.stack.clear();
    }
}

void RoutineScheduler::run(FramePhase phase) {
    ++runDepth_;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.dead) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            finish(r);
            continue;
        }
        // A condition may destroy the owner at once, which ends this routine: its frame (and
        // the condition running in it) is kept until the pass is over, as during a resume.
        r.resuming = true;
        const bool resume = ready(r, phase);
        r.resuming = false;
        if (r.dead) continue;
        if (resume) advance(r);
    }
    --runDepth_;
    if (runDepth_ == 0 && needsCompact_) compact();
}

void RoutineScheduler::compact() {
    needsCompact_ = false;
    for (auto& r : records_)
        if (r->dead && !r->stack.empty()) {
            for (auto it = r->stack.rbegin(); it != r->stack.rend(); ++it) it->destroy();
            r->stack.clear();
        }
    std::erase_if(records_, [](auto& r) { return r->dead; });
}

}  // namespace engine
