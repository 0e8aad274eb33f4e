#pragma once
#include <cstdint>

namespace game {

// The difficulty of a song; the lower-case names are also the chart file suffix ("-easy",
// "-hard"; normal has none). Values outside the three can arrive from stored or scene data.
enum class Difficulty : int32_t { easy = 0, normal = 1, hard = 2 };

}  // namespace game
