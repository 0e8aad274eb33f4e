#pragma once
#include <optional>

#include "engine/render/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The drawable surface in pixels, as the back end reports it (a high-DPI window reports its
// real pixels; a minimised one may report 0). Screen space has its origin at the lower left, y up. The safe area is the part
// that notches and rounded corners leave free: the whole screen on desktop, unless a test sets
// one.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea();
    // What the device reports; a desktop window has none and reads it from its shape.
    static ScreenOrientation orientation() {
        if (orientation_) return *orientation_;
        return width_ > height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }

    // Engine side (and tests).
    static void setSize(int width, int height);
    static void setDpi(float dpi) { dpi_ = dpi; }
    static void setSafeArea(std::optional<Rect> area) { safeArea_ = area; }
    static void setOrientation(std::optional<ScreenOrientation> orientation) { orientation_ = orientation; }
    static void reset();

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 96;
    static inline std::optional<Rect> safeArea_;
    static inline std::optional<ScreenOrientation> orientation_;
};

}  // namespace engine
