#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

// Colours along 0..1 (a particle's life): straight blends between keys, the first and last key
// held beyond them. An empty gradient is plain white, which changes nothing it multiplies.
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;  // sorted by time

    Color evaluate(float t) const;
};

// Scene data: [[0, "#ffffff"], [1, [1, 1, 1, 0]]]: time and colour (text or channels).
template <>
struct FieldCodec<ColorGradient> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, ColorGradient& out, FieldReader& r);
};

}  // namespace engine
