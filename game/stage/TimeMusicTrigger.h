#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/stage/DoTrigger.h"

namespace game {

// Fires its list of actions once, on the first frame on which the running song's audio time is
// past timeTrigger. A pause holds the audio time and so delays it; a seek back never fires it
// again. Outside a song (no controller, or one without its note feed) it waits in silence.
class TimeMusicTrigger : public engine::Component {
public:
    float timeTrigger = 0;  // seconds of song audio time to be passed
    std::vector<engine::Ref<DoTrigger>> listTrigger;
    bool isTriggered = false;

    static void Fields(engine::FieldList<TimeMusicTrigger>& f) {
        f("timeTrigger", &TimeMusicTrigger::timeTrigger)("listTrigger", &TimeMusicTrigger::listTrigger)(
            "isTriggered", &TimeMusicTrigger::isTriggered);
    }

    void Update() override;
};

}  // namespace game
