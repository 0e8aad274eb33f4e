#pragma once
#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box in world space, as a renderer's bounds report it.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Vector3 size() const { return extents * 2; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace engine
