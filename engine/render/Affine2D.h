#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// A 2D affine map (rotation, scale, shear, translation): how a sprite's or a control's local
// plane lands on the screen. Built once per drawn thing from three mapped points, so a deep
// hierarchy costs three transforms, not four per quad corner.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The map that sends (0,0), (1,0) and (0,1) to these points.
    static constexpr Affine2D fromPoints(Vector2 origin, Vector2 unitX, Vector2 unitY) {
        return {unitX.x - origin.x, unitX.y - origin.y, unitY.x - origin.x, unitY.y - origin.y, origin.x, origin.y};
    }
    // The local point that lands on p; none-safe: a flat map gives the origin.
    Vector2 inverse(Vector2 p) const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

}  // namespace engine
