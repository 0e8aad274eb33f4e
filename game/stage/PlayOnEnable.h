#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// Every time its object is enabled: starts the object's particle effect, then plays the named
// sound effect from the effects folder at the stored effects volume ("" plays none).
class PlayOnEnable : public engine::Component {
public:
    std::string soundName;

    static void Fields(engine::FieldList<PlayOnEnable>& f) { f("soundName", &PlayOnEnable::soundName); }

    void OnEnable() override;
};

}  // namespace game
