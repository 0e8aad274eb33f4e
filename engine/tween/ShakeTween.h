#pragma once
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

// A shake of a vector (a position, a scale, or a rotation kept in z) about the value it had when
// the shake began: it jumps between random offsets, about `vibrato` a second, up to `strength`
// on each axis, and ends exactly where it began. `randomness` (degrees, 0..180) is how far each
// jump may turn from the opposite of the previous one; with fade-out the jumps shrink to nothing.
class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    struct Settings {
        float duration = 1;
        Vector3 strength{1, 1, 1};
        int vibrato = 10;
        float randomness = 90;
        bool fadeOut = true;
    };

    ShakeTween() = default;
    ShakeTween(Getter get, Setter set, Settings settings, std::mt19937& random);

    // What a shake taken from the pool drives; its jumps are drawn anew.
    void assign(Getter get, Setter set, Settings settings, std::mt19937& random);
    // A shake, from the pool when one is free there.
    static std::shared_ptr<ShakeTween> make(Getter get, Setter set, Settings settings, std::mt19937& random);

    double loopDuration() const override { return settings_.duration; }
    const std::vector<Vector3>& offsets() const { return offsets_; }

protected:
    void clear() override;
    void returnToPool(std::shared_ptr<Tween>&& self) override;
    void startup() override;
    void render(int loop, float t) override;

private:
    Getter get_;
    Setter set_;
    Settings settings_;
    Vector3 start_{};
    std::vector<Vector3> offsets_;  // one per jump, first and last zero
};

}  // namespace engine
