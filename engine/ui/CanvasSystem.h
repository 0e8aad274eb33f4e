#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/DrawSource.h"

namespace engine {

class Graphic;

// Every canvas as one draw source: lays them out each frame, draws their graphics in order
// (canvas groups fading, masks cutting), and finds the topmost graphic under a point for the
// event system by the same rules.
class CanvasSystem final : public DrawSource {
public:
    int drawOrder() const override { return 100; }  // over the world
    void prepare() override { layout(); }
    void collect(DrawList& list) override;

    static void layout();
    // The topmost graphic under a screen point that takes touches, or none.
    static Graphic* raycast(Vector2 screen);
};

}  // namespace engine
