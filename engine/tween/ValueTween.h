#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"

namespace engine {

// How the values a tween can drive blend and add up.
template <class T>
struct TweenMath {
    static T lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenMath<Color> {
    static Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

// A tween of one value reached through a getter and a setter: a float, a vector or a colour.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween() = default;
    ValueTween(Getter get, Setter set, T end, float duration) { assign(std::move(get), std::move(set), end, duration); }

    // What a tween taken from the pool drives.
    void assign(Getter get, Setter set, T end, float duration) {
        get_ = std::move(get);
        set_ = std::move(set);
        endSetting_ = end;
        duration_ = duration < 0 ? 0 : duration;
    }
    // A tween of this kind, from the pool when one is free there.
    static std::shared_ptr<ValueTween> make(Getter get, Setter set, T end, float duration) {
        std::shared_ptr<ValueTween> tween = TweenPool<ValueTween>::take();
        tween->assign(std::move(get), std::move(set), end, duration);
        return tween;
    }

    double loopDuration() const override { return duration_; }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void clear() override {
        Tween::clear();
        get_ = nullptr;
        set_ = nullptr;
    }
    void returnToPool(std::shared_ptr<Tween>&& self) override {
        TweenPool<ValueTween>::put(std::static_pointer_cast<ValueTween>(std::move(self)));
    }
    void startup() override {
        start_ = get_ ? get_() : T{};
        end_ = relative ? TweenMath<T>::add(start_, endSetting_) : endSetting_;
    }
    void render(int, float t) override {
        if (set_) set_(TweenMath<T>::lerp(start_, end_, Easing::evaluate(ease, t)));
    }

private:
    Getter get_;
    Setter set_;
    T endSetting_{};
    T start_{};
    T end_{};
    float duration_ = 0;
};

}  // namespace engine
