#pragma once

namespace game {

// Something on the stage that moves with the song's beat (a character's idle, a pulsing
// light). Called once per beat with the tempo, whether or not its object is active.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick(int bpm) = 0;
};

}  // namespace game
