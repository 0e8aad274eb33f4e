#pragma once

namespace engine {

// Registers the animation components (Animator, ParticleSystem) by name for scenes and prefabs,
// the loaders of controllers (".controller") and clips (".anim"), and the bindings of the
// drawables that clips and tweens can colour and fade. Called once by the app after the engine
// starts, and by tests that load such data; calling it again is harmless.
void registerAnimComponents();

// The loaders alone; the animation types call this themselves before they first load.
void registerAnimationAssetLoaders();

}  // namespace engine
