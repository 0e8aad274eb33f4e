#pragma once
#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"

namespace engine {

class DrawList;
class Sprite;
class Texture;

// Quads for sprites over a local rectangle, shared by world sprites and interface images.
namespace spritemesh {

// The texture coordinates of a sprite's pixel rectangle, flipped as asked, for the corners
// lower left, lower right, upper right, upper left.
void uvCorners(const Sprite* sprite, Rect pixels, bool flipX, bool flipY, Vector2 out[4]);

// The sprite (or a plain white rectangle when sprite is none) stretched over `local`.
void simple(DrawList& list, const Sprite* sprite, Rect local, const Affine2D& toScreen, Color tint, bool flipX = false,
            bool flipY = false);
// Nine slices: the borders keep their size (unitsPerPixel local units per sprite pixel) and
// the middle stretches; borders wider than the rectangle shrink to fit.
void sliced(DrawList& list, const Sprite& sprite, Rect local, float unitsPerPixel, const Affine2D& toScreen, Color tint,
            bool flipX = false, bool flipY = false);
// A part of the sprite: pixels is a sub-rectangle of its pixel rectangle.
void part(DrawList& list, const Sprite* sprite, Rect pixels, Rect local, const Affine2D& toScreen, Color tint);

}  // namespace spritemesh
}  // namespace engine
