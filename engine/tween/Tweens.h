#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Slider;
class SpriteRenderer;
class Text;
class Transform;

// The tween library: tweens to a value over a duration, shakes, sequences, and killing them.
//   Tweens::scale(label.transform(), {1, 1, 1}, 0.1f).onComplete([] { ... });
// Every tween runs with the default ease (quadratic ease-out) on game time unless told
// otherwise. The transform helpers target the transform's object and end quietly when it is
// destroyed; the generic forms have no target unless given one with setTarget.
class Tweens {
public:
    // A value through a getter and a setter.
    static TweenHandle to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenHandle to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static TweenHandle to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static TweenHandle to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // A transform: world or local position (all of it, or one coordinate with the others left
    // as they are each frame), local scale, rotation in degrees (world or local).
    static TweenHandle move(Transform& transform, Vector3 end, float duration);
    static TweenHandle moveX(Transform& transform, float end, float duration);
    static TweenHandle moveY(Transform& transform, float end, float duration);
    static TweenHandle localMove(Transform& transform, Vector3 end, float duration);
    static TweenHandle localMoveX(Transform& transform, float end, float duration);
    static TweenHandle localMoveY(Transform& transform, float end, float duration);
    static TweenHandle scale(Transform& transform, Vector3 end, float duration);
    static TweenHandle scale(Transform& transform, float end, float duration);
    static TweenHandle rotate(Transform& transform, float endDegrees, float duration);
    static TweenHandle localRotate(Transform& transform, float endDegrees, float duration);

    // Shakes about the value at their start, ending where they began. Rotation turns about z only
    // (our transforms have no other axis), so only strength.z counts there.
    static TweenHandle shakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle shakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenHandle shakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);

    // Drawables and controls; each tween targets the component it drives. fade changes the
    // alpha alone; Graphic covers images and texts.
    static TweenHandle fade(SpriteRenderer& sprite, float endAlpha, float duration);
    static TweenHandle fade(Graphic& graphic, float endAlpha, float duration);
    static TweenHandle fade(CanvasGroup& group, float endAlpha, float duration);
    static TweenHandle color(SpriteRenderer& sprite, Color end, float duration);
    static TweenHandle color(Graphic& graphic, Color end, float duration);
    static TweenHandle fillAmount(Image& image, float end, float duration);
    // Through setValue, so the slider's listeners hear every step.
    static TweenHandle value(Slider& slider, float end, float duration);
    static TweenHandle normalizedPosition(ScrollRect& scroll, Vector2 end, float duration);
    static TweenHandle horizontalNormalizedPosition(ScrollRect& scroll, float end, float duration);
    static TweenHandle verticalNormalizedPosition(ScrollRect& scroll, float end, float duration);
    static TweenHandle anchorPosX(RectTransform& rect, float end, float duration);
    static TweenHandle anchorPosY(RectTransform& rect, float end, float duration);
    // Types endText into the label from empty over the duration, counted in UTF-16 units, a
    // letter (and with richText a colour tag) never in part; see TextTween.
    static TweenHandle text(Text& label, std::string endText, float duration, bool richText = true);

    static SequenceHandle sequence();

    // Kill the running tweens whose target or id is the object (a transform stands for its
    // object), or whose id matches; complete first jumps them to their end with their
    // completion. Tweens inside a sequence go with their sequence. Returns how many.
    static int kill(const Object* targetOrId, bool complete = false);
    static int kill(const Transform& transform, bool complete = false);
    static int kill(const TweenId& id, bool complete = false);
    static int killAll(bool complete = false);
    static bool isTweening(const Object* targetOrId);
    static bool isTweening(const TweenId& id);
    static size_t activeCount();

    // Shakes draw their jumps from the program's one generator; seeding it (every draw of the
    // run follows) makes them repeat.
    static void seedShakes(uint32_t seed);

    // Starts a tween the library does not make itself (a binding of another layer).
    static TweenHandle start(std::shared_ptr<Tween> tween, const Object* target);
};

}  // namespace engine
