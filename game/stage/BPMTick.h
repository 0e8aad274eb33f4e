#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

class ITick;

// The beat event: callbacks taking the tempo in beats per minute.
using TickHandler = engine::Event<int>;

// The beat clock of the stage: raises onTick once per beat with the tempo. At its start it
// subscribes the first beat receiver (ITick) of each object in beatObjects; objects handed to
// AddBeatObject later are subscribed at once. A plain clock counts its own frame time; the
// song's note feed derives from it and raises the beat from the music instead.
class BPMTick : public engine::Component {
public:
    static void Fields(engine::FieldList<BPMTick>& f);

    int32_t bpm = 0;
    std::vector<engine::Ref<engine::GameObject>> beatObjects;
    int32_t index = 0;  // the next beat the frame timer waits for
    float time = 0;     // seconds the frame timer has counted
    TickHandler onTick;

    void RaiseTick(int bpm);
    // Lists an object and, once the clock has started, subscribes its receiver right away:
    // the stage is wired after the clock starts and its receivers must hear the beat too.
    void AddBeatObject(engine::GameObject* object);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void subscribe(engine::GameObject* object);

    struct Subscription {
        engine::Ref<engine::GameObject> object;
        int listener = 0;
    };
    std::vector<Subscription> subscriptions;
    bool started = false;
};

}  // namespace game
