/*
 * Plays a timeline of child tweens and callbacks by moving a single time cursor. Building fixes
 * each piece's start and the total length; after that, render turns eased progress into a target
 * time and moveTo brings the pieces from the old cursor to the new one, forwards or backwards.
 * Pieces can be added only until the sequence has started. Clearing hands the children back
 * through Tween::release before the sequence is reused.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::make() { return TweenPool<Sequence>::take(); }

void Sequence::clear() {
    Tween::clear();
    for (auto& p : pieces_) {
        if (p.tween) Tween::release(std::move(p.tween));
        p.callback = nullptr;
    }
    pieces_.clear();
    end_ = 0;
    lastStart_ = 0;
    timeline_ = 0;
    shownLoop_ = 0;
    fresh_ = true;
}

void Sequence::returnToPool(std::shared_ptr<Tween>&& self) {
    TweenPool<Sequence>::put(std::static_pointer_cast<Sequence>(std::move(self)));
}

void Sequence::add(double start, std::shared_ptr<Tween> tween) {
    if (!tween || tween.get() == this) return;
    // These checks come before markInSequence, so a refused tween is left unmarked and the
    // timeline unchanged.
    if (tween->started() || tween->inSequence() || tween->killed()) {
        Log::Error("Tweens: a tween that has already run, or belongs to another sequence, cannot be put in a sequence");
        return;
    }
    if (started()) {
        Log::Error("Tweens: a sequence that has already run cannot take more tweens");
        return;
    }
    if (tween->loops == kInfiniteLoops) {
        Log::Warning("Tweens: a tween with endless loops in a sequence runs one loop");
        // Must precede the totalDuration call below, because end_ needs a finite length.
        tween->loops = 1;
    }
    tween->markInSequence();
    lastStart_ = start;
    // A join may be shorter than what is already there, hence the max: appending 2 s and joining 3
    // s starts both at 0 and ends at 3, where the next append begins.
    end_ = std::max(end_, start + tween->totalDuration());
    pieces_.push_back(Piece{start, std::move(tween), {}});
}

void Sequence::append(std::shared_ptr<Tween> tween) { add(end_, std::move(tween)); }

void Sequence::join(std::shared_ptr<Tween> tween) { add(lastStart_, std::move(tween)); }

void Sequence::appendInterval(float seconds) {
    if (started()) return;
    // A later join starts together with the pause, not after it.
    lastStart_ = end_;
    end_ += std::max(0.0f, seconds);
}

void Sequence::appendCallback(std::function<void()> callback) {
    if (started() || !callback) return;
    lastStart_ = end_;
    pieces_.push_back(Piece{end_, nullptr, std::move(callback)});
}

// One dead target in any child makes the whole sequence report dead.
bool Sequence::targetsAlive() const {
    if (!Tween::targetsAlive()) return false;
    for (const auto& p : pieces_)
        if (p.tween && !p.tween->targetsAlive()) return false;
    return true;
}

bool Sequence::contains(const Tween& tween) const {
    for (const auto& p : pieces_)
        if (p.tween.get() == &tween) return true;
    return false;
}

void Sequence::moveTo(double to) {
    double from = timeline_;
    bool includeStart = fresh_;
    fresh_ = false;
    timeline_ = to;
    if (to >= from) {
        for (auto& p : pieces_) {
            // Checked before each piece, so a callback that kills the sequence stops the rest of
            // the pass.
            if (killed()) return;
            if (p.callback) {
                // Forward steps cover times after from up to and including to, so a callback at 2
                // fires on the step 1 to 2 and not again on 2 to 3. Only a fresh loop also
                // includes its starting point.
                if ((p.start > from || (includeStart && p.start >= from)) && p.start <= to) p.callback();
                continue;
            }
            Tween& t = *p.tween;
            // A tween the cursor has not reached stays unstarted.
            if (to < p.start && !t.started()) continue;
            double local = std::clamp(to - p.start, 0.0, t.totalDuration());
            if (t.started() && local == t.position()) continue;
            t.goTo(local);
        }
    } else {
        // Later pieces are undone first, so where two tweens drive the same value the earlier one
        // writes last.
        for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
            if (killed()) return;
            auto& p = *it;
            if (p.callback) {
                // Here from is excluded, so a callback at the turning point of a yoyo does not
                // fire twice.
                if (p.start >= to && p.start < from) p.callback();
                continue;
            }
            Tween& t = *p.tween;
            if (!t.started()) continue;
            double local = std::clamp(to - p.start, 0.0, t.totalDuration());
            if (local != t.position()) t.goTo(local);
        }
    }
}

void Sequence::rewind() {
    // Back to the start of the timeline for the next restart loop; callbacks are not called again
    // on the way back.
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
        if (it->tween && it->tween->started()) it->tween->goTo(0);
    timeline_ = 0;
    // Without this, a callback at time 0 would be skipped in the next loop, since its start is not
    // after from.
    fresh_ = true;
}

void Sequence::render(int loop, float t) {
    // The clamp holds overshooting eases inside the timeline.
    double target = std::clamp(double(Easing::evaluate(ease, t)) * end_, 0.0, end_);
    if (loop != shownLoop_) {
        // Finish the loop that was showing, then begin the new one from its start (restart) or
        // from its end (yoyo turns around).
        bool wasForward = loopType == LoopType::Restart || shownLoop_ % 2 == 0;
        // Covers the stretch no frame landed on: with a length of 4, going from 3.9 to 0.1 of the
        // next loop still fires a callback at 3.95.
        moveTo(wasForward ? end_ : 0.0);
        if (killed()) return;
        shownLoop_ = loop;
        if (loopType == LoopType::Restart) rewind();
    }
    moveTo(target);
}

}  // namespace engine
