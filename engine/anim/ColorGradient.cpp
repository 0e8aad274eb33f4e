/*
 * Blends linearly between the two keys around a time, and builds the key list from JSON.
 * Evaluation walks the keys in order and relies on their being sorted, so the reader clamps times
 * to 0..1 and sorts before handing the list over.
 */
#include "engine/anim/ColorGradient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Two keys at one time make a hard step: with both at 0.5, t = 0.5 gives the earlier key's
        // colour, and just past it the blend starts from the later one.
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return keys.back().color;
}

void FieldCodec<ColorGradient>::read(const nlohmann::json& j, ColorGradient& out, FieldReader& r) {
    if (!j.is_array()) return r.error("expected a list of [time, colour] keys");
    // Filled aside and moved over last, so the early returns here leave out as it was.
    ColorGradient g;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return r.error("a gradient key is [time, colour]");
        ColorGradient::Key key;
        key.time = std::clamp(k[0].get<float>(), 0.0f, 1.0f);
        FieldCodec<Color>::read(k[1], key.color, r);
        g.keys.push_back(key);
    }
    std::stable_sort(g.keys.begin(), g.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    out = std::move(g);
}

}  // namespace engine
