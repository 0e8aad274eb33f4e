#pragma once

namespace engine {

class DrawList;

// Something that puts triangles into the frame: the world's sprites, the interface canvases.
// Sources draw in order of drawOrder(), lower first.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual int drawOrder() const = 0;
    // Every frame, drawn or not: bring layout up to date.
    virtual void prepare() {}
    virtual void collect(DrawList& list) = 0;
};

}  // namespace engine
