#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioClip.h"
#include "game/stage/DoTrigger.h"

namespace game {

// Plays every clip of its list as a sound effect, all in the same frame so they sound together.
// An empty entry still reaches the sound manager, which reports it as not found.
class PlaySoundTrigger : public DoTrigger {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> listAudioClip;

    static void Fields(engine::FieldList<PlaySoundTrigger>& f) { f("listAudioClip", &PlaySoundTrigger::listAudioClip); }

    void Trigger() override;
};

}  // namespace game
