/*
 * Turns requests such as moving, scaling or shaking an object into tweens. Each request becomes a
 * getter and setter pair, wrapped in a value or shake tween and handed to TweenManager through
 * Tweens::start or, for sequences, directly. The manager's list owns the tween, and the caller
 * gets only a weak handle, so settings are chained on it after the tween is already listed but
 * before its first step. Kill and query calls go the other way: they build a test and let the
 * manager run it over its list.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// T is named by each caller, since it decides how the value is blended and cannot be deduced from
// the lambdas. A null target means no liveness check: the tween runs until it ends or is killed.
template <class T, class Get, class Set>
TweenHandle valueTween(Get get, Set set, T end, float duration, const Object* target) {
    auto tween = ValueTween<T>::make(std::move(get), std::move(set), end, duration);
    return Tweens::start(std::move(tween), target);
}

// A transform tween reads and writes through a weak reference to the object, so a value is
// never touched after the object is gone even between the library's liveness checks.
template <class T, class Read, class Write>
TweenHandle transformTween(Transform& transform, T end, float duration, Read read, Write write) {
    GameObject* object = &transform.gameObject();
    Ref<GameObject> ref(object);
    auto get = [ref, read]() -> T {
        GameObject* o = ref.get();
        // The empty T only gives the getter something to return once the object is gone; the
        // setter then writes nothing, so it never reaches a transform.
        return o ? read(o->transform()) : T{};
    };
    auto set = [ref, write](T value) {
        if (GameObject* o = ref.get()) write(o->transform(), value);
    };
    // The game object, not the transform, becomes the target, so killing by object finds the tween
    // and its destruction ends it.
    return valueTween<T>(std::move(get), std::move(set), end, duration, object);
}

// Takes plain function pointers, so the read and write lambdas passed in must capture nothing. The
// setter replaces the whole vector at each write.
TweenHandle shake(Transform& transform, ShakeTween::Settings settings, Vector3 (*read)(const Transform&),
                  void (*write)(Transform&, const Vector3&)) {
    GameObject* object = &transform.gameObject();
    Ref<GameObject> ref(object);
    auto get = [ref, read]() -> Vector3 {
        GameObject* o = ref.get();
        return o ? read(o->transform()) : Vector3{};
    };
    auto set = [ref, write](const Vector3& value) {
        if (GameObject* o = ref.get()) write(o->transform(), value);
    };
    auto tween = ShakeTween::make(std::move(get), std::move(set), settings, TweenManager::random());
    return Tweens::start(std::move(tween), object);
}

ShakeTween::Settings shakeSettings(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    ShakeTween::Settings s;
    s.duration = duration;
    s.strength = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return s;
}

// An object can be tied to a tween as its target or as its id, and either counts. The empty test
// comes first so that untagged tweens skip building a TweenId. The object must still be alive
// here, as its handle is read from it.
bool matchesTargetOrId(const Tween& t, const Object* object) {
    return t.matchesTarget(object) || (!t.id.empty() && t.id == TweenId(object));
}

}  // namespace

TweenHandle Tweens::start(std::shared_ptr<Tween> tween, const Object* target) {
    if (!tween) return {};
    // Null leaves a target the tween already has in place instead of clearing it.
    if (target) tween->setTarget(target);
    // Taken before the move below, which leaves the shared pointer empty.
    std::weak_ptr<Tween> weak = tween;
    TweenManager::add(std::move(tween));
    return TweenHandle(std::move(weak));
}

TweenHandle Tweens::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return valueTween<float>(std::move(get), std::move(set), end, duration, nullptr);
}

TweenHandle Tweens::to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return valueTween<Vector2>(std::move(get), std::move(set), end, duration, nullptr);
}

TweenHandle Tweens::to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return valueTween<Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}

TweenHandle Tweens::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return valueTween<Color>(std::move(get), std::move(set), end, duration, nullptr);
}

// Writes all three axes. If moveX runs on the same object, the tween made later steps later and
// decides x.
TweenHandle Tweens::move(Transform& transform, Vector3 end, float duration) {
    return transformTween<Vector3>(
        transform, end, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.setPosition(v); });
}

TweenHandle Tweens::moveX(Transform& transform, float end, float duration) {
    return transformTween<float>(
        transform, end, duration, [](Transform& t) { return t.position().x; },
        [](Transform& t, float x) {
            // The position is read afresh at each step and only x replaced, so moveX and moveY can
            // run together: from (0, 0, 0), moveX writes (5, 0, 0), then moveY reads that and
            // writes (5, 3, 0).
            Vector3 p = t.position();
            p.x = x;
            t.setPosition(p);
        });
}

TweenHandle Tweens::moveY(Transform& transform, float end, float duration) {
    return transformTween<float>(
        transform, end, duration, [](Transform& t) { return t.position().y; },
        [](Transform& t, float y) {
            Vector3 p = t.position();
            p.y = y;
            t.setPosition(p);
        });
}

TweenHandle Tweens::localMove(Transform& transform, Vector3 end, float duration) {
    return transformTween<Vector3>(
        transform, end, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.setLocalPosition(v); });
}

TweenHandle Tweens::localMoveX(Transform& transform, float end, float duration) {
    return transformTween<float>(
        transform, end, duration, [](Transform& t) { return t.localPosition().x; },
        [](Transform& t, float x) {
            // Read again at each step, so changes made to local y and z meanwhile are kept.
            Vector3 p = t.localPosition();
            p.x = x;
            t.setLocalPosition(p);
        });
}

TweenHandle Tweens::localMoveY(Transform& transform, float end, float duration) {
    return transformTween<float>(
        transform, end, duration, [](Transform& t) { return t.localPosition().y; },
        [](Transform& t, float y) {
            Vector3 p = t.localPosition();
            p.y = y;
            t.setLocalPosition(p);
        });
}

TweenHandle Tweens::scale(Transform& transform, Vector3 end, float duration) {
    return transformTween<Vector3>(
        transform, end, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.setLocalScale(v); });
}

// Sets z as well: an end of 2 becomes (2, 2, 2).
TweenHandle Tweens::scale(Transform& transform, float end, float duration) {
    return scale(transform, Vector3(end, end, end), duration);
}

TweenHandle Tweens::rotate(Transform& transform, float endDegrees, float duration) {
    return transformTween<float>(
        transform, endDegrees, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, float d) { t.setRotation(d); });
}

TweenHandle Tweens::localRotate(Transform& transform, float endDegrees, float duration) {
    return transformTween<float>(
        transform, endDegrees, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, float d) { t.setLocalRotation(d); });
}

TweenHandle Tweens::shakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return shake(
        transform, shakeSettings(duration, strength, vibrato, randomness, fadeOut),
        [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.setLocalPosition(v); });
}

TweenHandle Tweens::shakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    return shake(
        transform, shakeSettings(duration, strength, vibrato, randomness, fadeOut),
        [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.setLocalScale(v); });
}

// Only strength.z counts: (10, 20, 30) shakes with (0, 0, 30). The angle travels in the z of a
// vector so that the shared shake code can carry it.
TweenHandle Tweens::shakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return shake(
        transform, shakeSettings(duration, Vector3(0, 0, strength.z), vibrato, randomness, fadeOut),
        [](const Transform& t) { return Vector3(0, 0, t.localRotation()); },
        [](Transform& t, const Vector3& v) { t.setLocalRotation(v.z); });
}

// The sequence is listed at once, still empty. Pieces put into it were listed by their own start;
// once marked as in a sequence, the manager no longer steps them and drops them from its list.
// SequenceHandle casts its tween back to Sequence, so nothing else may be wrapped in one.
SequenceHandle Tweens::sequence() {
    auto sequence = Sequence::make();
    std::weak_ptr<Tween> weak = sequence;
    TweenManager::add(std::move(sequence));
    return SequenceHandle(std::move(weak));
}

// Returns how many tweens were killed, a whole sequence counting as one. Pieces inside a sequence
// are not looked at, even when they target this object.
int Tweens::kill(const Object* targetOrId, bool complete) {
    if (!targetOrId) return 0;
    return TweenManager::kill([targetOrId](const Tween& t) { return matchesTargetOrId(t, targetOrId); }, complete);
}

// Tweens made from a transform are targeted at its game object, so that is what must be searched
// for.
int Tweens::kill(const Transform& transform, bool complete) { return kill(&transform.gameObject(), complete); }

int Tweens::kill(const TweenId& id, bool complete) {
    if (id.empty()) return 0;
    // Capturing the id by reference is enough because the manager runs the test only during this
    // call.
    return TweenManager::kill([&id](const Tween& t) { return t.id == id; }, complete);
}

// Tweens made by completion callbacks during the call are spared: with complete, three tweens that
// each start another give 3 and leave three running.
int Tweens::killAll(bool complete) {
    return TweenManager::kill([](const Tween&) { return true; }, complete);
}

// A tween still waiting out its delay counts. One inside a sequence does not, so an object moved
// only by such a piece gives false unless the sequence itself carries it as target or id.
bool Tweens::isTweening(const Object* targetOrId) {
    if (!targetOrId) return false;
    return TweenManager::any([targetOrId](const Tween& t) { return matchesTargetOrId(t, targetOrId); });
}

bool Tweens::isTweening(const TweenId& id) {
    if (id.empty()) return false;
    return TweenManager::any([&id](const Tween& t) { return t.id == id; });
}

size_t Tweens::activeCount() { return TweenManager::activeCount(); }

// Reseeds the generator shared with Random, so other draws from it restart too.
void Tweens::seedShakes(uint32_t seed) { TweenManager::seed(seed); }

}  // namespace engine
