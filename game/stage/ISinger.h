#pragma once

namespace game {

// Something on the stage that sings the song's notes. The index is the note's direction:
// 0..3 the four lanes, 4..7 the same lanes (index & 3) with poses of their own.
class ISinger {
public:
    virtual ~ISinger() = default;
    virtual void Sing(int index) = 0;
    virtual void SingLongStart(int index) = 0;
    virtual void SingLongEnd(int index) = 0;
    virtual void MissNote(int index) = 0;
};

}  // namespace game
