#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The difficulty of a song; the lower-case names are also the chart file suffix ("-easy",
// "-hard"; normal has none). Values outside the three can arrive from stored or scene data.
enum class Difficulty : int32_t { easy = 0, normal = 1, hard = 2 };

// "easy", "normal" or "hard" (as typed on the command line); anything else is none.
inline std::optional<Difficulty> parseDifficulty(std::string_view name) {
    if (name == "easy") return Difficulty::easy;
    if (name == "normal") return Difficulty::normal;
    if (name == "hard") return Difficulty::hard;
    return std::nullopt;
}

}  // namespace game
