/*
 * Clamps negative sizes to 0 and cuts a set safe area to the current screen when it is read, not
 * when set.
 */
#include "engine/render/Screen.h"

namespace engine {

Rect Screen::safeArea() {
    Rect whole(0, 0, float(width_), float(height_));
    return safeArea_ ? safeArea_->intersect(whole) : whole;
}

void Screen::setSize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
}

void Screen::reset() {
    width_ = 540;
    height_ = 960;
    dpi_ = 96;
    safeArea_.reset();
    orientation_.reset();
}

}  // namespace engine
