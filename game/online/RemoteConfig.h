#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

// The remote configuration: writes the remote values into GameConstants when it wakes and
// once more when the analytics service has its values ready, and announces each load.
class RemoteConfig : public engine::Component {
public:
    // Raised right after each load has written the values (the story-week order among them).
    static inline engine::Event<> onConfigLoaded;
};

}  // namespace game
