#pragma once

namespace engine {

class Scene;

// A scene's data on its way in. prepare() does the slow part (reading, parsing, decoding what
// the scene names) and touches no object, so a background load runs it on the loading thread;
// build() makes the objects and components on the main thread when the load activates.
class SceneData {
public:
    virtual ~SceneData() = default;
    virtual void prepare() = 0;
    // Any thread: how much of prepare() is done, 0 to 1.
    virtual float progress() const = 0;
    virtual void build(Scene& scene) = 0;
};

}  // namespace engine
