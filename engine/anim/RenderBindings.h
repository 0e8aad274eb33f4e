#pragma once

namespace engine {

// Tells AnimationBindings about the drawables of the render and interface layers: colour on
// sprite renderers, images and texts, alpha on canvas groups, sprite frames on sprite
// renderers and images. registerAnimComponents calls it.
void registerRenderBindings();

}  // namespace engine
