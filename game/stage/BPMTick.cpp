#include "game/stage/BPMTick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/stage/ITick.h"

namespace game {

void BPMTick::Fields(engine::FieldList<BPMTick>& f) { f("bpm", &BPMTick::bpm)("beatObjects", &BPMTick::beatObjects); }

void BPMTick::RaiseTick(int tempo) { onTick.invoke(tempo); }

void BPMTick::subscribe(engine::GameObject* object) {
    if (!object) return;
    if (std::any_of(subscriptions.begin(), subscriptions.end(), [&](const Subscription& s) { return s.object == object; }))
        return;  // one receiver per object, however often it is listed
    auto* receiver = object->GetComponent<ITick>();
    if (!receiver) return;
    auto* component = dynamic_cast<engine::Component*>(receiver);
    engine::Ref<engine::Component> target(component);
    // Bound to the receiver: once it is destroyed the event drops it and never calls it.
    int id = onTick.add(
        [target](int tempo) {
            if (auto* tick = dynamic_cast<ITick*>(target.get())) tick->Tick(tempo);
        },
        component);
    subscriptions.push_back({engine::Ref<engine::GameObject>(object), id});
}

void BPMTick::Start() {
    started = true;
    for (auto& object : beatObjects) subscribe(object.get());
}

void BPMTick::AddBeatObject(engine::GameObject* object) {
    if (!object) return;
    beatObjects.emplace_back(object);
    if (started) subscribe(object);
}

void BPMTick::Update() {
    // A tempo of 0 is an endless beat: nothing is raised.
    if (bpm <= 0) return;
    float beat = 60.0f / float(bpm);
    time += engine::Time::deltaTime();
    if (time > beat * float(index)) {
        index = int32_t(std::trunc(time / beat)) + 1;
        onTick.invoke(bpm);
    }
}

void BPMTick::OnDestroy() {
    for (auto& s : subscriptions) onTick.remove(s.listener);
    subscriptions.clear();
}

}  // namespace game
