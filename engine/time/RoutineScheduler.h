#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Component;

// Runs started routines. Each belongs to a component and ends with it: destroyed or
// deactivated owners take their routines with them. A routine that throws is logged and
// ended; the frame goes on.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* current() { return current_; }
    void makeCurrent() { current_ = this; }

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& owner);

    // Resumes every routine whose wait is over for this phase: Routines (after Update),
    // EndOfFrame, or Fixed (after each fixed step).
    void run(FramePhase phase);
    size_t runningCount() const;

private:
    struct Record {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::vector<Routine::Handle> stack;  // the innermost awaited routine is last
        std::shared_ptr<RoutineStatus> status;
        bool resuming = false;
        bool dead = false;
    };

    bool ready(const Record& record, FramePhase phase) const;
    void advance(Record& record);
    void finish(Record& record);
    void compact();

    std::vector<std::unique_ptr<Record>> records_;
    int runDepth_ = 0;
    bool needsCompact_ = false;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
