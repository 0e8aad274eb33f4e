#pragma once
#include <memory>

#include "engine/render/EnumField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
IVORAK_ENUM_FIELD(ImageType, "Simple", "Sliced", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial360 };
IVORAK_ENUM_FIELD(FillMethod, "Horizontal", "Vertical", "Radial360")

// A sprite (or a plain colour) over its rectangle (its kind is "imageType" in scene data, since
// "type" names the component there): stretched, nine-sliced, or filled to a
// part. fillOrigin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;

    static void Fields(FieldList<Image>& f) {
        graphicFields(f);
        f("sprite", &Image::sprite)("imageType", &Image::type)(
            "preserveAspect", &Image::preserveAspect)("fillMethod", &Image::fillMethod)("fillAmount", &Image::fillAmount)(
            "fillOrigin", &Image::fillOrigin)("fillClockwise", &Image::fillClockwise)(
            "pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    }

    // Sizes the rectangle to the sprite's pixels (in canvas units).
    void SetNativeSize();
    void draw(DrawList& list, const UiDrawContext& context) override;

private:
    void drawRadial(DrawList& list, Rect local, const struct Affine2D& m, Color tint) const;
};

}  // namespace engine
