#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Camera2D;
class DrawList;

// A drawing in the world that is not a sprite renderer (a particle effect): it takes its place
// among the sprites by the same keys, so a burst behind a character stays behind it. A kind
// joins while its component is enabled.
class WorldDrawable {
public:
    virtual ~WorldDrawable();

    virtual int worldSortingLayer() const = 0;
    virtual int worldSortingOrder() const = 0;
    virtual float worldDepth() const = 0;  // world z; farther draws first
    virtual void drawInWorld(DrawList& list, const Camera2D& camera) const = 0;
    uint64_t enableSequence() const { return sequence_; }

    // Every joined drawing of the loaded scenes.
    static const std::vector<WorldDrawable*>& all() { return live_; }
    // One count for sprites and these, so ties fall to whoever was enabled first.
    static uint64_t nextEnableSequence() { return ++nextSequence_; }

protected:
    void joinWorld();
    void leaveWorld();

private:
    uint64_t sequence_ = 0;
    static inline std::vector<WorldDrawable*> live_;
    static inline uint64_t nextSequence_ = 0;
};

}  // namespace engine
