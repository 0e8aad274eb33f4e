/*
 * Works out a canvas's scale from the screen size, falling back to 1 for unusable sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms: 2160x960 against 1080x1920 gives 1 and -1, so a match of 0.5 yields
    // scale 1.
    float logWidth = std::log2(float(screenWidth) / referenceResolution.x);
    float logHeight = std::log2(float(screenHeight) / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
