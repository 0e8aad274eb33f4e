#pragma once
#include <array>
#include <string>

namespace engine {
class Text;
}

namespace game {

// The made-up percentage that both loading overlays show while something loads behind them:
// most frames it stands still, the rest it climbs by 1 to 5, and it stops at 99 so that only
// the end of the load ever reads 100.
struct LoadingProgress {
    using Steps = std::array<int, 18>;
    static constexpr Steps kSteps{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};

    // One frame's step: from 98 or below, one entry of `steps` drawn with the shared
    // generator is added and the sum capped at 99; from 99 up the figure stays.
    static int Advance(int percent, const Steps& steps);
    // Writes "<percent><suffix>" into the label when the figure differs from `shown`, the one
    // it last wrote there.
    static void Show(engine::Text* label, int percent, const std::string& suffix, int& shown);
};

}  // namespace game
