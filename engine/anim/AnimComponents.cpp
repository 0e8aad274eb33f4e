/*
 * Makes the animation types known to the engine: asset loaders by extension, components by name,
 * then the drawable bindings. The loaders can also be registered alone.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RenderBindings.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerAnimationAssetLoaders() {
    // One flag for the whole process, so later calls return before touching the loader registry
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<AnimationClip>({"anim"}, &AnimationClip::load);
    Resources::RegisterLoader<AnimatorController>({"controller"}, &AnimatorController::load);
}

void registerAnimComponents() {
    registerAnimationAssetLoaders();
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    registerRenderBindings();
}

}  // namespace engine
