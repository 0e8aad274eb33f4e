#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// Flips through sprites at a fixed frame time on its object's interface image and sprite
// renderer (both when it has both), once or in a loop. At most one frame advances per engine
// frame and the time left over carries, so a slow frame delays the animation but never skips
// a picture. Frame k after Play shows in the first frame past (k + 1) frame times.
class ImageAnimate : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float frameTime = 0;  // seconds of game time a frame shows; 0 or less: never advances
    bool loop = true;
    bool playOnStart = true;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SpriteRenderer> renderer;
    float timer = 0;
    int index = 0;  // the next frame to show, counted from the last Play
    bool isPlaying = false;

    static void Fields(engine::FieldList<ImageAnimate>& f) {
        f("frames", &ImageAnimate::frames)("frameTime", &ImageAnimate::frameTime)("loop", &ImageAnimate::loop)(
            "playOnStart", &ImageAnimate::playOnStart);
    }

    void Play();
    // Shows the last frame at once and stays there.
    void Stop();

    void Start() override;
    void Update() override;

private:
    void SetFrame(int i);
};

}  // namespace game
