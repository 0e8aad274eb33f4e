#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Several sprites cut from one texture, listed in a JSON beside the PNG:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//    "frames": [{"name": "idle0", "rect": [x, y, w, h], "pivot": [0.5, 0], "border": [l, b, r, t]}]}
// Rectangles are in pixels from the image's top left; a frame's own pivot and border override
// the sheet's. Frames keep the file's order, which frame animations play.
class SpriteSheet {
public:
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> frames;

    std::shared_ptr<Sprite> find(std::string_view name) const;
};

}  // namespace engine
