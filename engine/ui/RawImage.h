#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture stretched over its rectangle, with no sprite around it: for pictures made
// at run time (a download) rather than taken from an atlas. Without a texture it draws its
// colour, as an image without a sprite does.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;

    static void Fields(FieldList<RawImage>& f) { graphicFields(f); }

    void draw(DrawList& list, const UiDrawContext& context) override;
};

}  // namespace engine
