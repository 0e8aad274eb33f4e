#pragma once
#include <string>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {
class RenderModule;
class Text;
}

namespace testing_support::menu_layout {

// A phone a menu screen must fit: its size in pixels and the part notches and the home bar
// leave free (screen pixels, origin lower left).
struct Phone {
    std::string name;
    int width;
    int height;
    engine::Rect safeArea;
};

// A small phone whose whole screen is usable, and a tall one with a notch and a home bar.
const std::vector<Phone>& phones();

// The banner the first ad network shows: 50 pixels high for every 320 wide, across the bottom.
constexpr float kBannerRatio = 50.0f / 320.0f;

// Puts the display in the phone's shape with its safe area and the banner shown. Call it before
// the screen loads (the canvases fit themselves when they start) and step a frame before
// checking (the banner areas follow the banner on their next frame).
void usePhone(engine::RenderModule& render, const Phone& phone);
// Puts the banner up again (an ads manager that starts may have taken it down).
void showBanner();

// The widest built-in texts of each kind, measured with the labels' font: the ones a label
// that shows such a text must hold on one line.
struct LongestTexts {
    std::string songName;
    std::string singer;
    std::string weekTitle;      // a week is titled by its first song's singer, in capitals
    std::string catalogueName;  // the display names of the catalogue cells
};
const LongestTexts& longestTexts();

// What is wrong with the screen as it is laid out now, one line per fault:
// - a shown button (clipped to the scroll views it sits in) outside the safe area or not
//   above the banner;
// - two buttons of the topmost panel (not lying under a panel drawn over them) that overlap;
// - a single-line label whose text does not fit its rectangle on one line.
// Buttons wholly off the screen (a popup parked at its hidden place) or under a canvas group
// faded to nothing are not shown.
std::vector<std::string> problems();

// Whether a label shows one line only (it does not wrap, captions a button, or its box is less
// than two lines high), and whether its text fits that line.
bool isSingleLine(engine::Text& label);
bool overflows(engine::Text& label);

}  // namespace testing_support::menu_layout
