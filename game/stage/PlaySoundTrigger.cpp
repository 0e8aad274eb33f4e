/*
 * Overrides the base action's empty Trigger to send the listed clips, in order, to the sound
 * manager.
 */
#include "game/stage/PlaySoundTrigger.h"

#include <string>

#include "game/core/AudioManager2.h"

namespace game {

void PlaySoundTrigger::Trigger() {
    static const std::string kNoPath;
    for (const auto& clip : listAudioClip) AudioManager2::Instance()->PlaySFX(clip, kNoPath);
}

}  // namespace game
