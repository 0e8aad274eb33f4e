#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

// Small shared helpers: the test for an animation parameter, duration text and
// case-insensitive membership of an id.
class MiscUtils {
public:
    MiscUtils() = delete;

    // Whether the state machine has a parameter of exactly that name (case counts); false for
    // a missing or destroyed one, so a caller never sets a trigger the machine lacks.
    static bool HasAnimatorParameter(std::string_view name, const engine::Animator* animator);

    // "1d 1h 1m 1sec": zero parts are left out except the seconds; a negative count writes only
    // its seconds part ("-5sec").
    static std::string FormatDuration(int32_t seconds);
    // The same text ending in "sec ago".
    static std::string FormatTimeAgo(int32_t seconds);

    // Whether an element equals the text apart from letter case. Letters are lower-cased by
    // Unicode's own mapping, the same on every machine.
    template <class Range>
    static bool ContainsIgnoreCase(const Range& array, std::string_view text) {
        const std::string wanted = ToLower(text);
        for (const auto& element : array)
            if (ToLower(element) == wanted) return true;
        return false;
    }
    static std::string ToLower(std::string_view text);
};

}  // namespace game
