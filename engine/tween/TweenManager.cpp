#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/TweenModule.h"

namespace engine {
namespace {

struct State {
    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<Tween>> leaving;  // kept between passes for its capacity
    int busy = 0;  // inside a pass or a kill: the list must keep its order until it ends
    bool compacting = false;
};

State& state() {
    static State s;
    return s;
}

bool alive(const Tween& t) { return !t.killed() && !t.inSequence(); }

}  // namespace

void TweenManager::add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    TweenModule::ensureInstalled();
    auto& list = state().tweens;
    if (list.capacity() == list.size()) list.reserve(std::max<size_t>(64, list.size() * 2));
    list.push_back(std::move(tween));
}

void TweenManager::update(float deltaTime, float unscaledDeltaTime) {
    auto& s = state();
    if (s.busy > 0) return;
    ++s.busy;
    // Tweens that callbacks make during the pass land behind `count` and take their first step
    // in the next pass, so a tween chained from another's completion starts where that one
    // ended and the two last the sum of their durations.
    size_t count = s.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = s.tweens[i];
        if (!alive(*tween)) continue;
        if (!tween->targetsAlive()) {
            tween->markKilled();
            continue;
        }
        tween->goTo(tween->position() + (tween->realTime ? unscaledDeltaTime : deltaTime));
        if (tween->completed()) tween->markKilled();
    }
    --s.busy;
    compact();
}

int TweenManager::kill(const std::function<bool(const Tween&)>& matches, bool complete) {
    auto& s = state();
    ++s.busy;
    int count = 0;
    // Completion callbacks may make tweens (appended behind the ones looked at here) or kill
    // others; the list keeps its order until the outermost call ends.
    size_t n = s.tweens.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = s.tweens[i];
        if (!alive(*t) || !matches(*t)) continue;
        if (complete && t->targetsAlive()) t->complete();
        t->markKilled();
        ++count;
    }
    --s.busy;
    compact();
    return count;
}

bool TweenManager::any(const std::function<bool(const Tween&)>& matches) {
    for (auto& t : state().tweens)
        if (alive(*t) && matches(*t)) return true;
    return false;
}

void TweenManager::clear() {
    auto& s = state();
    for (auto& t : s.tweens) t->markKilled();
    compact();
}

size_t TweenManager::activeCount() {
    size_t n = 0;
    for (auto& t : state().tweens)
        if (alive(*t)) ++n;
    return n;
}

std::mt19937& TweenManager::random() { return Random::generator(); }

void TweenManager::seed(uint32_t seed) { Random::seed(seed); }

void TweenManager::compact() {
    auto& s = state();
    if (s.busy > 0 || s.compacting) return;
    s.compacting = true;
    // The list is whole again before any tween is let go: what a dropped callback's captures do
    // when they are destroyed (make or kill a tween) meets a list in order. What they leave dead
    // goes at the next pass.
    auto& list = s.tweens;
    auto kept = list.begin();
    for (auto& t : list) {
        if (alive(*t)) *kept++ = std::move(t);
        else s.leaving.push_back(std::move(t));
    }
    list.erase(kept, list.end());
    for (auto& t : s.leaving) Tween::release(std::move(t));
    s.leaving.clear();
    s.compacting = false;
}

}  // namespace engine
