/*
 * Checks an animation that swaps sprites on an Image, a SpriteRenderer or both after a set frame
 * time. make() builds the object and sets its fields before the first step, in which Start finds
 * the targets and begins to play. The tests then step frames and read the picture back through
 * shown(), which tells sprites apart by identity. At 60 frames a second the usual frame time of
 * 0.1 s is 6 engine frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OverlayFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ImageAnimate.h"

using namespace engine;
using game::ImageAnimate;

namespace {

class ImageAnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sprites have equal rectangles and no texture; being separate objects is what makes
        // them distinguishable. The blank one is not in the list, so shown() gives -1 until the
        // animation has written something.
        for (int i = 0; i < 4; ++i) frames.push_back(Sprite::Create(nullptr, Rect{0, 0, 8, 8}));
        blank = Sprite::Create(nullptr, Rect{0, 0, 8, 8});
    }
    // The members image and renderer point at the parts made last and keep an earlier value when
    // the new object lacks that part. Tests that call this repeatedly destroy the old object
    // first.
    ImageAnimate* make(bool withImage, bool withRenderer, bool loop, bool playOnStart = true, float frameTime = 0.1f) {
        GameObject* o = GameObject::Create("Key");
        if (withImage) {
            o->AddComponent<RectTransform>();
            image = o->AddComponent<Image>();
            image->sprite = blank;
        }
        if (withRenderer) {
            renderer = o->AddComponent<SpriteRenderer>();
            renderer->sprite = blank;
        }
        auto* a = o->AddComponent<ImageAnimate>();
        a->frames = frames;
        a->frameTime = frameTime;
        a->loop = loop;
        a->playOnStart = playOnStart;
        return a;
    }
    // The frame number on the image (or renderer), -1 before any.
    int shown() const {
        // The Image wins if both exist. One of the two must be set, since the renderer is read
        // without a check.
        const auto& sprite = image ? image->sprite : renderer->sprite;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == sprite) return int(i);
        return -1;
    }
    // Engine frames at which the shown frame changed, and to what, over `count` frames.
    std::vector<std::pair<int, int>> changes(int count) {
        // The starting picture is not recorded, only later changes, with engine frames counted
        // from 1.
        std::vector<std::pair<int, int>> out;
        int last = shown();
        for (int f = 1; f <= count; ++f) {
            ui.step();
            if (shown() != last) out.push_back({f, last = shown()});
        }
        return out;
    }

    testing_support::OverlayFixture ui;
    std::vector<std::shared_ptr<Sprite>> frames;
    std::shared_ptr<Sprite> blank;
    Image* image = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(ImageAnimateTest, FourFramesAtSixtyFramesASecondOnceAndInALoop) {
    struct Case {
        bool loop;
        std::vector<int> order;  // frames shown, in order, over 0.85 s
        bool playingAfter;
    };
    const std::vector<Case> cases = {{false, {0, 1, 2, 3}, false}, {true, {0, 1, 2, 3, 0, 1, 2, 3}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        auto& run = ui;
        ImageAnimate* a = make(true, false, c.loop);
        run.step();  // Start: targets found, Play
        EXPECT_EQ(shown(), -1);  // nothing at once
        std::vector<int> order;
        int last = -1;
        // 51 frames are 0.85 s. Pictures change near frames 7, 13, 19 and 25, and in a loop on to
        // 49, which makes two full rounds of four.
        for (int f = 1; f <= 51; ++f) {
            run.step();
            if (shown() != last) {
                last = shown();
                order.push_back(last);
                // Frame k shows once more than k + 1 frame times have gathered.
                int k = int(order.size()) - 1;
                EXPECT_NEAR(f, 6 * (k + 1) + 1, 1) << "frame " << k;
            }
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(a->isPlaying, c.playingAfter);
        if (!c.loop) {
            run.step(60);
            EXPECT_EQ(shown(), 3);  // the last frame stays
        } else {
            // Frame 59 lies past the change near 55, so the picture is not the last one. Seeing 3
            // after Stop() therefore proves that Stop() sets it.
            run.step(8);  // into frame 0 or 1 of the third round
            a->Stop();
            EXPECT_EQ(shown(), 3);
            EXPECT_FALSE(a->isPlaying);
            run.step(30);
            EXPECT_EQ(shown(), 3);
        }
        GameObject::DestroyImmediate(a->gameObject());
    }
}

TEST_F(ImageAnimateTest, StopBeforeAnyFrameShowsTheLastAtOnce) {
    // One step only runs Start, so no picture has been written yet. Stop() does not depend on
    // progress and jumps straight to index 3 of 4.
    ImageAnimate* a = make(true, false, true);
    ui.step();
    a->Stop();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(a->index, 3);
}

TEST_F(ImageAnimateTest, ALongFrameAdvancesOneFrameAndTheSurplusCatchesUpOneAFrame) {
    ImageAnimate* a = make(true, false, false);
    ui.step();
    // One step gathers 0.35 s. It shows frame 0 and leaves about 0.25 s, enough for frames 1 and 2
    // in the next two steps; then about 0.08 s remain, and frame 3 has to wait for a little more
    // time.
    ui.test.step(0.35);
    EXPECT_EQ(shown(), 0);  // never skips a picture
    ui.step();
    EXPECT_EQ(shown(), 1);
    ui.step();
    EXPECT_EQ(shown(), 2);
    auto rest = changes(12);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].second, 3);
    EXPECT_FALSE(a->isPlaying);
}

TEST_F(ImageAnimateTest, AnImageAndASpriteRendererShowTheSameFrame) {
    ImageAnimate* a = make(true, true, true);
    ui.step();
    for (int i = 0; i < 30; ++i) {
        ui.step();
        // Checked after each step, so neither target may lag behind the other, even for one frame.
        ASSERT_EQ(image->sprite, renderer->sprite);
    }
    EXPECT_NE(image->sprite, blank);
    a->Stop();
    EXPECT_EQ(image->sprite, frames[3]);
    EXPECT_EQ(renderer->sprite, frames[3]);
}

TEST_F(ImageAnimateTest, NoFrameTimeNoTargetsOrNoPlayOnStartLeaveThePictureAlone) {
    struct Case {
        const char* name;
        float frameTime;
        bool playOnStart;
        bool playFromCode;
    };
    // One second would show ten pictures at 0.1 s each. A frame time of zero or less would be
    // exceeded in every frame, so it has to block playing altogether, even after a call of Play().
    const std::vector<Case> cases = {{"frame time 0", 0, true, true},
                                     {"negative frame time", -1, true, true},
                                     {"not started", 0.1f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageAnimate* a = make(true, false, true, c.playOnStart, c.frameTime);
        ui.step();
        if (c.playFromCode) a->Play();
        ui.step(60);
        EXPECT_EQ(shown(), -1);
        a->Stop();  // still shows the last frame
        EXPECT_EQ(shown(), 3);
        GameObject::DestroyImmediate(a->gameObject());
    }
    // With no target at all nothing is touched and nothing fails.
    image = nullptr;
    // With neither an Image nor a renderer, shown() must not be called any more; the state of
    // isPlaying is what can still be checked.
    ImageAnimate* bare = make(false, false, true);
    ui.step(30);
    bare->Stop();
    EXPECT_FALSE(bare->isPlaying);
}

}  // namespace
