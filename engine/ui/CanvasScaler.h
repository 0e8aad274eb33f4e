#pragma once
#include "engine/core/Vector2.h"
#include "engine/render/EnumField.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
IVORAK_ENUM_FIELD(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

// Scales its canvas: by a constant factor, or so that a reference resolution fits the screen,
// matching the width (0), the height (1) or a blend between them (geometric, so that halving
// one side and doubling the other cancels out).
class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    static void Fields(FieldList<CanvasScaler>& f) {
        f("uiScaleMode", &CanvasScaler::uiScaleMode)("referenceResolution", &CanvasScaler::referenceResolution)(
            "matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)("scaleFactor", &CanvasScaler::scaleFactor)(
            "referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    }

    float scaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
