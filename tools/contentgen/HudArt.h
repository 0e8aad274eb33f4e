#pragma once
#include <filesystem>

#include "Art.h"

namespace contentgen {

// The song screen's heads-up display and panels (ingame/GameHud), one sheet "ui/hud":
//   strip (9)                       the info line's backdrop
//   pause                           the round pause button, its bars drawn
//   panel (9)                       the pause, revival, game-over and result boxes
//   button-go, button-back, button-plain, button-dark (9)
//                                   confirm, leave, neutral, and the skip over the stage
//   count1, count2, count3, ready   the count-in badges, lettered by the HUD's own labels
//   health-frame (9), health-player, health-opponent, handle
//                                   the health bar: frame, the two sides' bands, the slider knob
// (9) frames carry a border and are drawn nine-sliced; the canvas is 1080 x 1920 units, one
// unit a pixel of the sheet.
class HudArt {
public:
    explicit HudArt(const Palette& palette) : palette_(palette) {}
    void build(const std::filesystem::path& out) const;

private:
    const Palette& palette_;
};

}  // namespace contentgen
