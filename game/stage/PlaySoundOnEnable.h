#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// Plays its clips as sound effects, all in one frame, every time its object is enabled.
class PlaySoundOnEnable : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> listAudioClip;

    static void Fields(engine::FieldList<PlaySoundOnEnable>& f) { f("listAudioClip", &PlaySoundOnEnable::listAudioClip); }

    void OnEnable() override;
};

}  // namespace game
