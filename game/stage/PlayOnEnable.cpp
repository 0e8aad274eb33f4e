/*
 * Starts a particle system if the object has one, then separately requests the named sound, so
 * either may be absent.
 */
#include "game/stage/PlayOnEnable.h"

#include "engine/anim/ParticleSystem.h"
#include "game/core/AudioManager2.h"

namespace game {

void PlayOnEnable::OnEnable() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
    if (!soundName.empty()) AudioManager2::Instance()->PlaySFX(soundName, "", -1);
}

}  // namespace game
