#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value again
    Yoyo,     // odd loops run back from the end value to the start value
};

// A tween that chooses no ease runs with this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// One animated change over time: a value tween, a shake or a sequence of them. The tween
// library keeps every running tween and moves it once a frame; code holds a TweenHandle.
// Start values are read when the tween first moves (after its delay), not when it is made, so a
// tween made behind another one on the same value starts where the first one left it.
// A tween with a target ends quietly, without callbacks, once the target is destroyed.
class Tween {
public:
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween() = default;

    // Settings: set before the first step.
    float delay = 0;
    int loops = 1;  // kInfiniteLoops: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;  // moves on real time, also at time scale 0
    bool relative = false;  // the end value is an offset from the start value
    TweenId id;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    void setTarget(const Object* target);
    bool hasTarget() const { return hasTarget_; }
    bool matchesTarget(const Object* object) const { return hasTarget_ && object && target_.get() == object; }
    // False once the target (or, for a sequence, a target of one of its tweens) is destroyed.
    virtual bool targetsAlive() const;

    // Seconds of one loop, and of the whole tween with its delay (infinite for endless loops).
    virtual double loopDuration() const = 0;
    double totalDuration() const;

    double position() const { return position_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool inSequence() const { return inSequence_; }

    // Puts the tween at `position` seconds after it was started (its delay included): applies
    // what it drives there and calls onUpdate, and onComplete when it reaches its end.
    void goTo(double position);
    // Jumps to the end (for endless loops: the end of the loop under way) and calls onComplete.
    void complete();
    // Stops it for good; nothing it drives is touched again and no callback runs.
    void markKilled() { killed_ = true; }
    void markInSequence() { inSequence_ = true; }

    // Changes each time the tween is handed back for reuse, so that a handle to the tween it was
    // before never reaches the one it has become.
    uint32_t generation() const { return generation_; }
    // The library lets go of a tween that has finished or been killed: when nothing else holds
    // it, it drops what it kept (callbacks, getters, target) and waits in its kind's pool for the
    // next tween of that kind, so steady play makes tweens without allocating.
    static void release(std::shared_ptr<Tween> tween);

protected:
    // Back to a tween as made: every setting at its default, nothing kept.
    virtual void clear();
    // Puts the cleared tween in its kind's pool; kinds without one are simply freed.
    virtual void returnToPool(std::shared_ptr<Tween>&& /*self*/) {}

    // The first time the tween moves past its delay: read the start values.
    virtual void startup() {}
    // Shows loop `loop` at progress t (0..1, already turned back on odd yoyo loops).
    virtual void render(int loop, float t) = 0;

private:
    void show(int loop, float t);

    Ref<Object> target_;
    bool hasTarget_ = false;
    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    uint32_t generation_ = 0;
};

}  // namespace engine
