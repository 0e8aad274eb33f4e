#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame times are floats; a tween of 1 s stepped by sixtieths of a second must end on the 60th
// step even when the float steps add up to a hair under 1.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void Tween::setTarget(const Object* target) {
    target_ = Ref<Object>(const_cast<Object*>(target));
    hasTarget_ = target != nullptr;
}

void Tween::clear() {
    delay = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = kDefaultEase;
    realTime = false;
    relative = false;
    id = TweenId();
    onComplete = nullptr;
    onUpdate = nullptr;
    setTarget(nullptr);
    position_ = 0;
    started_ = false;
    completed_ = false;
    killed_ = false;
    inSequence_ = false;
}

void Tween::release(std::shared_ptr<Tween> tween) {
    // Someone still holding the tween (a sequence it belongs to, a caller that asked its handle
    // for it) keeps it as it is; it is freed with the last of them.
    if (!tween || tween.use_count() != 1) return;
    Tween* t = tween.get();
    ++t->generation_;
    t->clear();
    t->returnToPool(std::move(tween));
}

bool Tween::targetsAlive() const { return !hasTarget_ || bool(target_); }

double Tween::totalDuration() const {
    if (loops == kInfiniteLoops) return std::numeric_limits<double>::infinity();
    return delay + loopDuration() * std::max(loops, 1);
}

void Tween::show(int loop, float t) {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    render(loop, t);
    if (onUpdate) onUpdate();
}

void Tween::goTo(double position) {
    if (killed_) return;
    position_ = std::max(0.0, position);
    if (position_ + kTimeEpsilon < delay) {
        // Not begun yet; a sequence running backwards over a begun tween shows its start.
        if (started_) {
            completed_ = false;
            show(0, 0);
        }
        return;
    }
    if (!started_) {
        started_ = true;
        startup();
        if (killed_) return;
    }
    double local = std::max(0.0, position_ - delay);
    double length = loopDuration();
    int loopCount = loops == kInfiniteLoops ? -1 : std::max(loops, 1);
    bool finished = false;
    int loop = 0;
    double t = 0;
    if (length <= 0) {
        // Nothing to wait for: a zero-length tween sets its end value at its first step.
        finished = true;
        loop = loopCount < 0 ? 0 : loopCount - 1;
        t = 1;
    } else if (loopCount >= 0 && local + kTimeEpsilon >= length * loopCount) {
        finished = true;
        loop = loopCount - 1;
        t = 1;
    } else {
        loop = int(std::floor(local / length));
        t = (local - loop * length) / length;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
    }
    show(loop, float(t));
    if (finished && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete) onComplete();
    } else if (!finished) {
        completed_ = false;
    }
}

void Tween::complete() {
    if (killed_ || completed_) return;
    if (loops != kInfiniteLoops) {
        goTo(totalDuration());
        return;
    }
    if (!started_) {
        started_ = true;
        startup();
        if (killed_) return;
    }
    double length = loopDuration();
    int loop = length > 0 ? int(std::floor(std::max(0.0, position_ - delay) / length)) : 0;
    show(loop, 1);
    completed_ = true;
    if (onComplete && !killed_) onComplete();
}

}  // namespace engine
