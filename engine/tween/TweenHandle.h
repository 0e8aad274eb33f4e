#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Settings and control of a tween, chained: Tweens::scale(t, {1, 1, 1}, 0.1f).setDelay(1).
// A handle does not keep its tween alive: once the tween has finished or been killed every call
// does nothing and isActive() is false, also after the library has reused the tween's object for
// another tween.
template <class Self>
class TweenControls {
public:
    Self& setEase(Ease ease) { return with([&](Tween& t) { t.ease = ease; }); }
    Self& setDelay(float seconds) { return with([&](Tween& t) { t.delay = seconds < 0 ? 0 : seconds; }); }
    // count Tween::kInfiniteLoops (-1) loops forever.
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        return with([&](Tween& t) {
            t.loops = count < 0 ? Tween::kInfiniteLoops : (count == 0 ? 1 : count);
            t.loopType = type;
        });
    }
    Self& setId(TweenId id) { return with([&](Tween& t) { t.id = std::move(id); }); }
    Self& setTarget(const Object* target) { return with([&](Tween& t) { t.setTarget(target); }); }
    // Real time runs on while the game's time scale is 0 (pauses, revival countdown).
    Self& setRealTime(bool realTime = true) { return with([&](Tween& t) { t.realTime = realTime; }); }
    // The end value is added to the start value.
    Self& setRelative(bool relative = true) { return with([&](Tween& t) { t.relative = relative; }); }
    Self& onComplete(std::function<void()> callback) {
        return with([&](Tween& t) { t.onComplete = std::move(callback); });
    }
    Self& onUpdate(std::function<void()> callback) { return with([&](Tween& t) { t.onUpdate = std::move(callback); }); }

    // Stops the tween; with complete it first jumps to its end and calls its completion.
    void kill(bool complete = false) {
        if (auto t = lock()) {
            if (complete && t->targetsAlive()) t->complete();
            t->markKilled();
        }
    }
    void complete() {
        if (auto t = lock(); t && t->targetsAlive()) t->complete();
    }

    bool isActive() const {
        auto t = lock();
        return t && !t->killed() && !t->completed();
    }
    double duration(bool withLoops = true) const {
        auto t = lock();
        return !t ? 0 : (withLoops ? t->totalDuration() : t->loopDuration());
    }
    double elapsed() const {
        auto t = lock();
        return t ? t->position() : 0;
    }
    std::shared_ptr<Tween> tween() const { return lock(); }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {
        if (auto t = tween_.lock()) generation_ = t->generation();
    }
    std::shared_ptr<Tween> lock() const {
        std::shared_ptr<Tween> t = tween_.lock();
        if (t && t->generation() != generation_) t.reset();
        return t;
    }
    template <class Fn>
    Self& with(Fn&& fn) {
        if (auto t = lock()) fn(*t);
        return static_cast<Self&>(*this);
    }
    std::weak_ptr<Tween> tween_;
    uint32_t generation_ = 0;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenControls(std::move(tween)) {}
};

// A sequence being built: pieces are added before it first moves (that is, in the frame it was
// made), as are the tweens put into it.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Tween> tween) : TweenControls(std::move(tween)) {}

    SequenceHandle& append(const TweenHandle& tween) { return add(tween.tween(), false); }
    SequenceHandle& append(const SequenceHandle& sequence) { return add(sequence.tween(), false); }
    SequenceHandle& join(const TweenHandle& tween) { return add(tween.tween(), true); }
    SequenceHandle& join(const SequenceHandle& sequence) { return add(sequence.tween(), true); }
    SequenceHandle& appendInterval(float seconds) {
        if (auto s = sequence()) s->appendInterval(seconds);
        return *this;
    }
    SequenceHandle& appendCallback(std::function<void()> callback) {
        if (auto s = sequence()) s->appendCallback(std::move(callback));
        return *this;
    }
    operator TweenHandle() const { return TweenHandle(lock()); }

private:
    std::shared_ptr<Sequence> sequence() const { return std::static_pointer_cast<Sequence>(lock()); }
    SequenceHandle& add(std::shared_ptr<Tween> tween, bool joined) {
        auto s = sequence();
        if (s && tween) {
            if (joined) s->join(std::move(tween));
            else s->append(std::move(tween));
        }
        return *this;
    }
};

}  // namespace engine
