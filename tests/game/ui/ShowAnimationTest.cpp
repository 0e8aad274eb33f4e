/*
 * Checks the two appear animations, ShowAnimation for interface objects and ShowAnimationTranform
 * for plain ones, against one table of expected poses. make() builds an inactive object at a known
 * pose, the test activates it and steps frames, and read() returns its pose in one form for both.
 * Activation puts the object in its start state and tweens it to the recorded pose in 0.5 s, or 30
 * frames; deactivation sets the start state again. The later tests cover a delay, a missing
 * rectangle, interrupted tweens and the shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShowAnimation.h"
#include "game/ui/ShowAnimationTranform.h"

using namespace engine;
using game::ShowAnimation;
using game::ShowAnimationTranform;

namespace {

// One shape for both components: x and y come from the anchored position of an interface object
// and from the local position of a plain one.
struct Pose {
    Vector3 scale;
    float x, y, rotation;
};

// make() casts these by number to the animation type of either component, so the order must match
// both of their enums.
enum class Kind { ZOOM_IN, ZOOM_OUT, SHAKE, MOVE_FROM_BOTTOM, MOVE_FROM_TOP, MOVE_FROM_LEFT, MOVE_FROM_RIGHT };
// Indexed by the value of Kind, so the names must keep the same order.
const char* kKindNames[] = {"ZOOM_IN", "ZOOM_OUT", "SHAKE", "MOVE_FROM_BOTTOM", "MOVE_FROM_TOP", "MOVE_FROM_LEFT", "MOVE_FROM_RIGHT"};

// Position, rotation and the x and y scale all differ from the defaults, so a component that
// returned to a neutral pose instead of the recorded one would fail.
constexpr Pose kShown{{2, 2, 1}, 100, 200, 15};

// Where each kind starts from kShown with the default factors and distances.
Pose startOf(Kind kind) {
    Pose p = kShown;
    switch (kind) {
        // Five times the shown scale on each axis: 2, 2, 1 becomes 10, 10, 5. The start follows
        // from the recorded pose and is not a fixed size.
        case Kind::ZOOM_IN: p.scale = {10, 10, 5}; break;
        case Kind::ZOOM_OUT: p.scale = {0, 0, 0}; break;
        // A shake starts and ends at the shown pose; only the frames between differ.
        case Kind::SHAKE: break;
        case Kind::MOVE_FROM_BOTTOM: p.y -= 3000; break;
        case Kind::MOVE_FROM_TOP: p.y += 3000; break;
        case Kind::MOVE_FROM_LEFT: p.x -= 3000; break;
        case Kind::MOVE_FROM_RIGHT: p.x += 3000; break;
    }
    return p;
}

class ShowAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // An inactive object at kShown carrying the component of that kind, interface or plain.
    GameObject* make(bool onInterface, Kind kind, float delay = 0) {
        GameObject* o = GameObject::Create("Shown", onInterface ? canvas : nullptr);
        // Inactive before the component is added, so pose, kind and delay are all in place when
        // the test first activates it.
        o->SetActive(false);
        o->transform().setLocalScale(kShown.scale);
        o->transform().setLocalRotation(kShown.rotation);
        if (onInterface) {
            auto* rect = o->AddComponent<RectTransform>();
            rect->anchoredPosition = {kShown.x, kShown.y};
            auto* a = o->AddComponent<ShowAnimation>();
            a->animationType = ShowAnimation::AnimationType(int(kind));
            a->delay = delay;
        } else {
            o->transform().setLocalPosition({kShown.x, kShown.y, 0});
            o->AddComponent<ShowAnimationTranform>()->animationType = ShowAnimationTranform::AnimationType(int(kind));
        }
        return o;
    }
    static Pose read(GameObject* o) {
        Pose p{o->transform().localScale(), 0, 0, o->transform().localRotation()};
        // The rectangle decides which position is read, in line with how make() placed the object.
        if (auto* rect = o->GetComponent<RectTransform>()) {
            p.x = rect->anchoredPosition.x;
            p.y = rect->anchoredPosition.y;
        } else {
            p.x = o->transform().localPosition().x;
            p.y = o->transform().localPosition().y;
        }
        return p;
    }
    static void expectPose(const Pose& got, const Pose& want, const std::string& when) {
        EXPECT_NEAR(got.scale.x, want.scale.x, 1e-3) << when;
        EXPECT_NEAR(got.scale.y, want.scale.y, 1e-3) << when;
        EXPECT_NEAR(got.scale.z, want.scale.z, 1e-3) << when;
        // Looser than the scale tolerance because a position travels 3000 units, where float
        // rounding is coarser.
        EXPECT_NEAR(got.x, want.x, 1e-2) << when;
        EXPECT_NEAR(got.y, want.y, 1e-2) << when;
        EXPECT_NEAR(got.rotation, want.rotation, 1e-3) << when;
    }

    testing_support::OverlayFixture ui;
    GameObject* canvas = nullptr;
};

TEST_F(ShowAnimationTest, EveryKindStartsFromItsStartStateAndEndsAtTheRecordedPoseOnBothComponents) {
    for (bool onInterface : {true, false}) {
        for (int k = 0; k < 7; ++k) {
            const Kind kind = Kind(k);
            SCOPED_TRACE(std::string(kKindNames[k]) + (onInterface ? " ShowAnimation" : " ShowAnimationTranform"));
            const Pose start = startOf(kind), shown = kShown;
            GameObject* o = make(onInterface, kind);
            o->SetActive(true);  // created: the start state, then the appear tween, in one frame
            ui.step();
            Pose first = read(o);
            // A shake has no distance to cover, so the division for the progress below would be by
            // zero.
            if (kind != Kind::SHAKE) {
                // One frame of 0.5 s in: still near the start.
                float from = kind == Kind::MOVE_FROM_LEFT || kind == Kind::MOVE_FROM_RIGHT ? start.x
                             : kind == Kind::MOVE_FROM_BOTTOM || kind == Kind::MOVE_FROM_TOP ? start.y
                                                                                             : start.scale.x;
                float to = kind == Kind::MOVE_FROM_LEFT || kind == Kind::MOVE_FROM_RIGHT ? shown.x
                           : kind == Kind::MOVE_FROM_BOTTOM || kind == Kind::MOVE_FROM_TOP ? shown.y
                                                                                           : shown.scale.x;
                float now = kind == Kind::MOVE_FROM_LEFT || kind == Kind::MOVE_FROM_RIGHT ? first.x
                            : kind == Kind::MOVE_FROM_BOTTOM || kind == Kind::MOVE_FROM_TOP ? first.y
                                                                                            : first.scale.x;
                // The share of the way covered, whatever the direction: from -2900 to 100, an x of
                // -2750 gives 150 / 3000 = 0.05. Shrinking from 10 to 2 works too, as both
                // differences are negative.
                float progress = (now - from) / (to - from);
                EXPECT_GT(progress, 0.0f);
                // One frame of 30 is 0.033 of the time, so the limit leaves room for an easing
                // about three times as fast at the start.
                EXPECT_LT(progress, 0.1f);
            }
            // Counts from 1 because one frame has already run, so the loop ends on frame 30, the
            // full 0.5 s.
            for (int f = 1; f < 30; ++f) {
                ui.step();
                Pose p = read(o);
                // Only the moving coordinate moves.
                const bool sideways = kind == Kind::MOVE_FROM_LEFT || kind == Kind::MOVE_FROM_RIGHT;
                const bool upright = kind == Kind::MOVE_FROM_BOTTOM || kind == Kind::MOVE_FROM_TOP;
                // Each coordinate is compared on every frame, so a sideways drift in mid-tween is
                // caught even if the end pose is right.
                if (sideways || kind == Kind::SHAKE || kind == Kind::ZOOM_IN || kind == Kind::ZOOM_OUT) {
                    EXPECT_FLOAT_EQ(p.y, shown.y);
                }
                if (upright || kind == Kind::SHAKE || kind == Kind::ZOOM_IN || kind == Kind::ZOOM_OUT) {
                    EXPECT_FLOAT_EQ(p.x, shown.x);
                }
                if (kind != Kind::SHAKE) {
                    EXPECT_FLOAT_EQ(p.rotation, shown.rotation);
                }
            }
            expectPose(read(o), shown, "after the duration");

            o->SetActive(false);
            ui.step();
            // The object is already back in its start state while hidden, so the next show has
            // nothing to jump from.
            expectPose(read(o), start, "after a hide");
            o->SetActive(true);
            ui.step(30);
            expectPose(read(o), shown, "after the next show");
            // Removed at once, so nothing of this kind is left when the next one is made.
            GameObject::DestroyImmediate(o);
        }
    }
}

TEST_F(ShowAnimationTest, ADelayKeepsTheStartStateThatLongAfterEachShow) {
    GameObject* o = make(true, Kind::ZOOM_OUT, 1.0f);
    o->SetActive(true);
    // 59 frames are 0.983 s, still inside the delay of 1 s. The next 31 make 90 frames: 1 s of
    // delay and 0.5 s of tween.
    ui.step(59);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);
    ui.step(31);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    // Hidden and shown with no frame between, so the start state and the full delay must both be
    // set up again within that same frame.
    o->SetActive(false);
    o->SetActive(true);
    ui.step(59);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);
    ui.step(31);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
}

TEST_F(ShowAnimationTest, WithoutARectangleShowAnimationDoesNothing) {
    GameObject* o = GameObject::Create("Plain");
    o->SetActive(false);
    o->transform().setLocalScale({2, 2, 1});
    o->AddComponent<ShowAnimation>();
    o->SetActive(true);
    ui.step(10);
    o->SetActive(false);
    ui.step();
    o->SetActive(true);
    ui.step(10);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
    // An unchanged scale could also hide a tween with no visible effect, so the count proves that
    // none was started.
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(ShowAnimationTest, AHideOrASecondShowDuringTheAppearTweenGoesOnFromWhereTheObjectIs) {
    for (bool onInterface : {true, false}) {
        SCOPED_TRACE(onInterface);
        GameObject* o = make(onInterface, Kind::MOVE_FROM_LEFT);
        o->SetActive(true);
        ui.step(15);
        const float midway = read(o).x;
        // Confirms that the object really is under way; at either end the comparisons below would
        // prove nothing.
        ASSERT_GT(midway, kShown.x - 3000);
        ASSERT_LT(midway, kShown.x);
        o->SetActive(false);  // the appear tween runs on; the start state is set once beside it
        ui.step(2);
        // Had the hide stopped the tween and left the start state, x would have fallen back to
        // -2900 instead of moving on.
        EXPECT_GT(read(o).x, midway);
        o->SetActive(true);  // a second appear from wherever it is
        ui.step(30);
        EXPECT_NEAR(read(o).x, kShown.x, 1e-2);
        // The moves started from an odd place, but y was never part of them.
        EXPECT_FLOAT_EQ(read(o).y, kShown.y);
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(ShowAnimationTest, AShakeEndsAtTheRotationItStartedFromEachTime) {
    GameObject* o = make(true, Kind::SHAKE);
    o->SetActive(true);
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        ui.step();
        // Half a unit separates a real swing from rounding, and one such frame is enough.
        moved = moved || std::abs(o->transform().localRotation() - kShown.rotation) > 0.5f;
        // The swing is limited to 10 on either side of the recorded rotation, with a little room
        // for rounding.
        EXPECT_LE(std::abs(o->transform().localRotation() - kShown.rotation), 10.01f);
    }
    EXPECT_TRUE(moved);
    // Compared closely, because an error left after each shake would add up over repeated shows.
    EXPECT_FLOAT_EQ(o->transform().localRotation(), kShown.rotation);
    o->SetActive(false);
    ui.step();
    EXPECT_FLOAT_EQ(o->transform().localRotation(), kShown.rotation);  // hiding changes nothing
}

}  // namespace
