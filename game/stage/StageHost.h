#pragma once
#include <optional>

#include "game/core/GameHub.h"

namespace engine {
class GameObject;
}

namespace game {

class Character;
class MapData;

// What the stage's own effects (scene triggers, the parallax background, animation events) ask
// of the song being played: the music time, the stage and its root, and the camera focus. The
// gameplay controller implements it; the stage sits below gameplay, so it never names the
// controller itself.
class StageHost {
public:
    // The note feed's play time in seconds; none while there is no feed.
    virtual std::optional<float> musicTimePlay() = 0;
    virtual engine::GameObject* stageRootObject() const = 0;
    virtual MapData* runningStage() const = 0;
    virtual void FocusCharacter(Character* character) = 0;

    // The song being played (the controller's own instance), or none.
    static StageHost* Playing() { return find_ ? find_() : nullptr; }
    // The controller the scene's hub knows, or none: none as well where the scene has no hub.
    static StageHost* OfHub() {
        GameHub* hub = GameHub::Current();
        return hub ? dynamic_cast<StageHost*>(hub->runningGame()) : nullptr;
    }

protected:
    ~StageHost() = default;
    // Set by the controller, which alone knows where its instance is kept.
    static inline StageHost* (*find_)() = nullptr;
};

}  // namespace game
