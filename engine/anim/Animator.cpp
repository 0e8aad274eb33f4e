/*
 * Plays a controller's state machine step by step and poses the object and its descendants from
 * the current clip. A step binds the controller, enters the default state if none is playing,
 * advances the clock, sends the clip events passed on the way, takes at most one transition and
 * then applies the pose. Parameter setters only store values, which the transition conditions read
 * later. Event handlers may swap the controller, restart the animator or destroy it, so
 * generation_ rises on each rebind, state entry and enable, and a step ends early when it changed
 * during a handler.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/assets/AssetField.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Float frame steps: a clip of 0.5 s stepped by sixtieths ends on the 30th step.
constexpr double kLoopEpsilon = 1e-6;
// A step never walks more loops than this through a clip's events (a tiny clip after a stall).
constexpr int kMaxEventLoopsPerStep = 64;

const char* parameterKind(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "a parameter";
}

}  // namespace

void Animator::Fields(FieldList<Animator>& f) {
    registerAnimationAssetLoaders();
    f("controller", &Animator::controller_)("speed", &Animator::speed_);
}

// Passing the controller already bound changes nothing: bind() compares pointers, so the current
// state and the parameter values carry on.
void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    bind();
}

// Picks up a controller assigned since the last call, whichever method runs first. values_ is
// rebuilt in the order of the controller's parameters, so one index fits both lists. False means
// there is no controller.
bool Animator::bind() {
    if (controller_ != bound_) {
        bound_ = controller_;
        values_.clear();
        if (bound_)
            for (const auto& p : bound_->parameters()) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
        state_ = -1;
        seconds_ = 0;
        clip_.reset();
        bindings_.clear();
        ++generation_;
    }
    return bound_ != nullptr;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters() : none;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// The key joins name and problem, so one name can be reported for two different problems. Nothing
// here empties the set: a warning once given stays silent even after a change of controller.
void Animator::warnOnce(std::string_view name, const char* problem) const {
    std::string key = std::string(name) + "|" + problem;
    if (!warned_.insert(key).second) return;
    std::string where = gameObject() ? gameObject()->path() : std::string("?");
    Log::Warning("Animator on '" + where + "': '" + std::string(name) + "' " + problem);
}

// Gives an index good for both the controller's parameters and values_, or -1 after a warning when
// the name is unknown or has another type. Setters then do nothing and getters return 0 or false.
// Without a controller the -1 comes silently. Reads bind too, or they would search a controller
// already replaced.
int Animator::parameter(std::string_view name, AnimatorParameterType type, bool reading) const {
    const_cast<Animator*>(this)->bind();
    if (!bound_) return -1;
    int index = bound_->parameterIndex(name);
    if (index < 0) {
        warnOnce(name, reading ? "is not a parameter of the controller (read as 0)" : "is not a parameter of the controller");
        return -1;
    }
    if (bound_->parameters()[size_t(index)].type != type) {
        warnOnce(name, (std::string("is not ") + parameterKind(type)).c_str());
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    int i = parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[size_t(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[size_t(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Trigger, true);
    return i >= 0 && values_[size_t(i)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = parameter(name, AnimatorParameterType::Float, false);
    if (i >= 0) values_[size_t(i)].f = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = parameter(name, AnimatorParameterType::Bool, false);
    if (i >= 0) values_[size_t(i)].b = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = parameter(name, AnimatorParameterType::Int, false);
    if (i >= 0) values_[size_t(i)].i = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Float, true);
    return i >= 0 ? values_[size_t(i)].f : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[size_t(i)].b;
}

int Animator::GetInteger(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Int, true);
    return i >= 0 ? values_[size_t(i)].i : 0;
}

// A state at speed 2 with a speed parameter of 3 on an animator at 0.5 plays at 3.
float Animator::stateSpeed(const AnimatorState& state) const {
    float multiplier = state.speedParameter >= 0 ? values_[size_t(state.speedParameter)].f : 1;
    // Clips do not play backwards here: a negative speed holds the pose.
    return std::max(0.0f, state.speed * multiplier * speed_);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const_cast<Animator*>(this)->bind();
    if (!bound_ || bound_->states().empty()) return info;
    int index = state_ >= 0 ? state_ : bound_->defaultState();
    const AnimatorState& s = bound_->states()[size_t(index)];
    info.name = s.name;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? values_[size_t(s.speedParameter)].f : 1;
    if (s.clip >= 0) {
        const auto& clip = *bound_->animationClips()[size_t(s.clip)];
        info.length = clip.length();
        info.loop = clip.loop();
        // Counts plays without wrapping: 1.25 s into a 0.5 s clip gives 2.5. A clip of no length
        // reads 0 at the start and 1 once time has run.
        if (state_ >= 0) info.normalizedTime = float(clip.length() > 0 ? seconds_ / clip.length() : (seconds_ > 0 ? 1 : 0));
    }
    return info;
}

// An empty list holds, which leaves the transition to its exit time alone. Triggers are only read
// here; step() clears them when the transition is taken.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[size_t(c.parameter)];
        bool isInt = bound_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Int;
        float number = isInt ? float(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            // The threshold is a float, so it is rounded before the comparison: 2.6 matches 3.
            case AnimatorConditionMode::Equals: holds = v.i == int(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: holds = v.i != int(std::lround(c.threshold)); break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, double previousLoops, double loops) const {
    if (!t.hasExitTime || t.exitTime <= 0) return true;
    // At or past one loop the exit point, once reached, stays open (a clip held on its last
    // frame waits there for its condition); below one loop it comes round once in every loop.
    if (t.exitTime >= 1) return loops + kLoopEpsilon >= t.exitTime;
    // Subtracting the exit time puts the exit points on whole numbers, so a higher floor means one
    // was crossed in this step. With an exit time of 0.75, going from 1.7 to 1.8 loops compares
    // floor(1.05) with floor(0.95) and passes; going on to 1.9 does not, as both floors are 1.
    return std::floor(loops + kLoopEpsilon - t.exitTime) > std::floor(previousLoops + kLoopEpsilon - t.exitTime);
}

// Transitions from any state come before the state's own, and in each list the first match wins,
// so their order is their priority. Both kinds measure exit time on the clip playing now. The
// pointer leads into bound_ and is good only while that controller is held.
const AnimatorTransition* Animator::chooseTransition(double previousLoops, double loops) const {
    for (const auto& t : bound_->anyStateTransitions()) {
        if (t.destination == state_ && !t.canTransitionToSelf) continue;
        if (conditionsHold(t) && exitTimeReached(t, previousLoops, loops)) return &t;
    }
    for (const auto& t : bound_->states()[size_t(state_)].transitions)
        if (conditionsHold(t) && exitTimeReached(t, previousLoops, loops)) return &t;
    return nullptr;
}

// Resolves each track's path once, so applyPose() needs no search; an object added or renamed
// later is not noticed until a state is entered again. Bindings point into the clip's own curves
// and tracks, so they must be cleared whenever clip_ changes.
void Animator::enterState(int state, double seconds) {
    state_ = state;
    seconds_ = seconds;
    ++generation_;
    const AnimatorState& s = bound_->states()[size_t(state)];
    clip_ = s.clip >= 0 ? bound_->animationClips()[size_t(s.clip)] : nullptr;
    bindings_.clear();
    if (!clip_) return;
    GameObject* self = gameObject();
    auto resolve = [&](const std::string& path) -> GameObject* {
        GameObject* o = path.empty() ? self : self->Find(path);
        if (!o) warnOnce(path, ("is not an object under the animator (clip '" + clip_->name() + "')").c_str());
        return o;
    };
    for (const auto& c : clip_->curves())
        if (GameObject* o = resolve(c.path)) bindings_.push_back(Binding{o, &c, nullptr});
    for (const auto& t : clip_->spriteTracks())
        if (GameObject* o = resolve(t.path)) bindings_.push_back(Binding{o, nullptr, &t});
}

bool Animator::fireEvents(double from, double to, bool fromIncluded) {
    std::shared_ptr<AnimationClip> clip = clip_;  // kept alive while handlers run
    if (!clip || clip->events().empty() || to < from) return true;
    Ref<Animator> self(this);
    uint64_t generation = generation_;
    auto send = [&](const AnimationEvent& e) {
        if (!AnimationEvents::Send(*gameObject(), e)) {
            Log::Warning("Animator on '" + gameObject()->path() + "': the event '" + e.function + "' at " +
                         std::to_string(e.time) + " s of clip '" + clip->name() + "' has no handler on the object");
        }
        // The reference is tested first, because the other two tests read an animator the handler
        // may have destroyed. A handler that only sets parameters leaves the generation alone, so
        // the same step goes on and can act on them.
        return self && generation_ == generation && isActiveAndEnabled();
    };
    // Events of clip time in the window (lo, hi], or [lo, hi] when the low end is included.
    auto window = [&](double lo, double hi, bool loIncluded) {
        for (const auto& e : clip->events()) {
            // Stopping here relies on the clip's events being in rising order of time.
            if (e.time > hi) break;
            if (e.time < lo || (e.time == lo && !loIncluded)) continue;
            if (!send(e)) return false;
        }
        return true;
    };
    double length = clip->length();
    if (length <= 0) return fromIncluded ? window(0, 0, true) : true;
    if (!clip->loop()) {
        // Time past the end is clamped to the length, so an event on the last frame fires when the
        // end is reached. Later steps give an empty span and send nothing.
        double lo = std::min(from, length), hi = std::min(to, length);
        if (hi == lo && !fromIncluded) return true;
        return window(lo, hi, fromIncluded);
    }
    // A 1 s clip going from 0.9 to 1.1 s gives the windows (0.9, 1] and [0, 0.1], so events at its
    // end and at its start both fire. Landing exactly on 1 s already sends the event at 0; the
    // next step excludes its low end, so it is not sent twice.
    double firstLoop = std::floor(from / length), lastLoop = std::floor(to / length);
    // After a long stall the oldest loops are dropped, and the first one kept is walked from its
    // start.
    firstLoop = std::max(firstLoop, lastLoop - kMaxEventLoopsPerStep);
    for (double k = firstLoop; k <= lastLoop; ++k) {
        bool first = k == std::floor(from / length);
        double lo = first ? from - k * length : 0;
        double hi = k == lastLoop ? to - k * length : length;
        if (!window(lo, hi, first ? fromIncluded : true)) return false;
    }
    return true;
}

void Animator::applyPose() {
    if (!clip_) return;
    float t = clip_->timeAt(seconds_);
    for (const auto& b : bindings_) {
        GameObject* o = b.object.get();
        if (!o) continue;
        if (b.sprites) {
            Component* c = nullptr;
            if (const auto* target = AnimationBindings::spriteTarget(*o, b.sprites->component, c))
                target->set(*c, b.sprites->frameAt(t, *target));
            continue;
        }
        float v = b.curve->curve.evaluate(t);
        Transform& tr = o->transform();
        // A curve drives a single number, so a vector is read, changed on one axis and written
        // back, leaving the other axes as they were.
        switch (b.curve->property) {
            case AnimatedProperty::PositionX: { auto p = tr.localPosition(); p.x = v; tr.setLocalPosition(p); break; }
            case AnimatedProperty::PositionY: { auto p = tr.localPosition(); p.y = v; tr.setLocalPosition(p); break; }
            case AnimatedProperty::PositionZ: { auto p = tr.localPosition(); p.z = v; tr.setLocalPosition(p); break; }
            case AnimatedProperty::ScaleX: { auto s = tr.localScale(); s.x = v; tr.setLocalScale(s); break; }
            case AnimatedProperty::ScaleY: { auto s = tr.localScale(); s.y = v; tr.setLocalScale(s); break; }
            case AnimatedProperty::ScaleZ: { auto s = tr.localScale(); s.z = v; tr.setLocalScale(s); break; }
            case AnimatedProperty::Rotation: tr.setLocalRotation(v); break;
            case AnimatedProperty::Active: o->SetActive(v > 0.5f); break;
            case AnimatedProperty::Alpha: AnimationBindings::setAlpha(*o, b.curve->component, v); break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                Component* c = nullptr;
                const auto* target = AnimationBindings::colorTarget(*o, b.curve->component, c);
                if (!target) break;
                Color color = target->get(*c);
                if (b.curve->property == AnimatedProperty::ColorR) color.r = v;
                else if (b.curve->property == AnimatedProperty::ColorG) color.g = v;
                else if (b.curve->property == AnimatedProperty::ColorB) color.b = v;
                else color.a = v;
                target->set(*c, color);
                break;
            }
        }
    }
}

void Animator::step(float dt) {
    if (!bind() || bound_->states().empty()) return;
    if (state_ < 0) {
        enterState(bound_->defaultState(), 0);
        // Events at time 0 must fire here, since the window of the normal advance below leaves out
        // its low end.
        if (!fireEvents(0, 0, true)) return;
    }
    const AnimatorState& s = bound_->states()[size_t(state_)];
    double speed = stateSpeed(s);
    double length = clip_ ? clip_->length() : 0;
    // A state with no clip, or a clip of no length, counts as one full loop once any time has run,
    // so an exit time of 1 still opens.
    auto loopsAt = [length](double seconds) { return length > 0 ? seconds / length : (seconds > 0 ? 1.0 : 0.0); };
    double before = seconds_;
    seconds_ += double(std::max(0.0f, dt)) * speed;
    if (!fireEvents(before, seconds_, false)) return;

    double previousLoops = loopsAt(before), loops = loopsAt(seconds_);
    if (const AnimatorTransition* t = chooseTransition(previousLoops, loops)) {
        // Only triggers named by the chosen transition are used up; others stay set. Clearing
        // comes before the new state's events are sent, or a trigger set by one of their handlers
        // would be lost.
        for (const auto& c : t->conditions)
            if (bound_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[size_t(c.parameter)].b = false;
        // Time run past an exit point carries into the next state, so a chain of states keeps
        // the rhythm of its clips whatever the frame rate.
        double carried = 0;
        if (t->hasExitTime && length > 0 && speed > 0) {
            // Below one loop this is the latest exit point passed: at 2.3 loops with an exit time
            // of 0.25 it is 2.25.
            double exitPoint = t->exitTime >= 1 ? t->exitTime : std::floor(loops + kLoopEpsilon - t->exitTime) + t->exitTime;
            // A 0.5 s clip at speed 1 that has reached 0.55 s with an exit time of 1 is 0.1 loops
            // over, so 0.05 s carries on. The clamp matters when a condition came true long after
            // the exit point: no more than this step's time may carry.
            carried = std::clamp((loops - exitPoint) * length / speed, 0.0, double(std::max(0.0f, dt)));
        }
        enterState(t->destination, 0);
        // The carried time has no speed applied yet, so it takes the new state's; enterState() has
        // to run first because it sets state_.
        seconds_ = carried * stateSpeed(bound_->states()[size_t(state_)]);
        if (!fireEvents(0, seconds_, true)) return;
    }
    applyPose();
}

// Raising the generation stops a step whose handler disabled and re-enabled this animator, which
// isActiveAndEnabled() alone would not show.
void Animator::OnEnable() {
    state_ = -1;
    seconds_ = 0;
    ++generation_;
}

void Animator::Update() { step(Time::deltaTime()); }

}  // namespace engine
