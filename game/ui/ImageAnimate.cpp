/*
 * Start looks up the two possible targets, and Update passes the running index to SetFrame, which
 * writes the sprite to whichever of them exist. The index is wrapped only when a frame is drawn,
 * so in a loop it keeps growing.
 */
#include "game/ui/ImageAnimate.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace game {

void ImageAnimate::Start() {
    image = GetComponent<engine::Image>();
    renderer = GetComponent<engine::SpriteRenderer>();
    if (playOnStart) Play();
}

void ImageAnimate::Play() {
    timer = 0;
    index = 0;
    isPlaying = true;
}

void ImageAnimate::Stop() {
    isPlaying = false;
    if (frames.empty()) return;
    index = int(frames.size()) - 1;
    SetFrame(index);
}

void ImageAnimate::Update() {
    const int count = int(frames.size());
    if (count == 0 || (!image && !renderer) || frameTime <= 0 || !isPlaying || (!loop && index > count)) return;
    timer += engine::Time::deltaTime();
    if (timer > frameTime) {
        // Subtracting instead of zeroing keeps the excess: with frameTime 0.1 and timer 0.13, 0.03
        // counts towards the next frame.
        timer -= frameTime;
        SetFrame(index);
        ++index;
        if (index >= count && !loop) isPlaying = false;
    }
}

void ImageAnimate::SetFrame(int i) {
    if (frames.empty()) return;
    const int count = int(frames.size());
    // The double modulo wraps both ways: with 4 frames, 5 gives 1 and -1 gives 3.
    const auto& sprite = frames[size_t(((i % count) + count) % count)];
    if (engine::Image* target = image.get()) target->sprite = sprite;
    if (engine::SpriteRenderer* target = renderer.get()) target->sprite = sprite;
}

}  // namespace game
