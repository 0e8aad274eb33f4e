#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens, pauses and callbacks laid out on one timeline: append puts the next piece after
// everything so far, join starts it with the piece added last. The sequence's length is the
// end of its last piece; its own ease (the library default unless set) shapes the timeline.
// Tweens put in a sequence belong to it and no longer run on their own.
class Sequence final : public Tween {
public:
    // A sequence, from the pool when one is free there (its tweens go back with it).
    static std::shared_ptr<Sequence> make();

    void append(std::shared_ptr<Tween> tween);
    void join(std::shared_ptr<Tween> tween);
    void appendInterval(float seconds);
    void appendCallback(std::function<void()> callback);

    double loopDuration() const override { return end_; }
    bool targetsAlive() const override;
    bool contains(const Tween& tween) const;

protected:
    void clear() override;
    void returnToPool(std::shared_ptr<Tween>&& self) override;
    void render(int loop, float t) override;

private:
    struct Piece {
        double start = 0;
        std::shared_ptr<Tween> tween;      // or
        std::function<void()> callback;
    };
    void add(double start, std::shared_ptr<Tween> tween);
    // Moves every piece from the timeline's last point to `to`, calling the callbacks passed.
    void moveTo(double to);
    void rewind();

    std::vector<Piece> pieces_;
    double end_ = 0;
    double lastStart_ = 0;
    double timeline_ = 0;
    int shownLoop_ = 0;
    bool fresh_ = true;  // nothing shown in this loop yet: callbacks at its very start are due
};

}  // namespace engine
