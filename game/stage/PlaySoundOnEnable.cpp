/*
 * Passes the clips in list order to the shared sound manager on enable; an empty list plays
 * nothing.
 */
#include "game/stage/PlaySoundOnEnable.h"

#include <string>

#include "game/core/AudioManager2.h"

namespace game {

void PlaySoundOnEnable::OnEnable() {
    static const std::string kNoPath;
    for (const auto& clip : listAudioClip) AudioManager2::Instance()->PlaySFX(clip, kNoPath);
}

}  // namespace game
