// The tween helpers for drawables and controls: colours and alphas of sprites, images, texts
// and canvas groups, an image's fill, a slider's value, a scroll view's position and a
// control's anchored position. Each tween targets the component it drives, so killing by that
// component stops it and its destruction ends it quietly.
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Reads and writes through a weak reference, like the transform helpers.
template <class V, class C, class Read, class Write>
TweenHandle componentTween(C& component, V end, float duration, Read read, Write write) {
    // Weak, so a running tween does not keep the component alive; both lambdas carry their own
    // copy of the reference.
    Ref<C> ref(&component);
    // ValueTween calls this in startup, not here, so the tween begins from the value the component
    // holds when it starts rather than when the helper was called.
    auto get = [ref, read]() -> V {
        C* c = ref.get();
        // A component gone before startup yields a zero value, which does no harm because the
        // setter then has nothing to write to.
        return c ? read(*c) : V{};
    };
    auto set = [ref, write](V value) {
        if (C* c = ref.get()) write(*c, value);
    };
    // The component is passed as the target as well as captured, which is what lets Tweens::kill
    // find the tween by it.
    return Tweens::start(ValueTween<V>::make(std::move(get), std::move(set), end, duration), &component);
}

}  // namespace

// Writes the alpha channel alone, so red, green and blue set elsewhere during the fade survive.
// From alpha 1 to 0 with the default ease, half time gives progress 0.75 and so alpha 0.25.
TweenHandle Tweens::fade(SpriteRenderer& sprite, float endAlpha, float duration) {
    return componentTween<float>(
        sprite, endAlpha, duration, [](SpriteRenderer& s) { return s.color.a; }, [](SpriteRenderer& s, float a) { s.color.a = a; });
}

TweenHandle Tweens::fade(Graphic& graphic, float endAlpha, float duration) {
    return componentTween<float>(
        graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

// Changes one number on the group and leaves the graphics' own colours alone; CanvasSystem
// multiplies it into the subtree when drawing, and at 0 skips the subtree.
TweenHandle Tweens::fade(CanvasGroup& group, float endAlpha, float duration) {
    return componentTween<float>(
        group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
}

// Blends all four channels, so the alpha of end counts too: a colour meant to change the tint only
// must carry the current alpha. A fade running on the same sprite writes the same channel, and the
// later write of a frame stands.
TweenHandle Tweens::color(SpriteRenderer& sprite, Color end, float duration) {
    return componentTween<Color>(
        sprite, end, duration, [](SpriteRenderer& s) { return s.color; }, [](SpriteRenderer& s, Color c) { s.color = c; });
}

TweenHandle Tweens::color(Graphic& graphic, Color end, float duration) {
    return componentTween<Color>(
        graphic, end, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

// The clamp is on the written value, not on the end. A relative tween of 0.8 from 0.5 aims at 1.3,
// so the fill reaches 1 at eased progress 0.625 and stays there for the rest.
TweenHandle Tweens::fillAmount(Image& image, float end, float duration) {
    return componentTween<float>(
        image, end, duration, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = std::clamp(v, 0.0f, 1.0f); });
}

TweenHandle Tweens::value(Slider& slider, float end, float duration) {
    return componentTween<float>(
        slider, end, duration, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValue(v); });
}

// Moves both axes as one vector, so it overwrites a change made to either axis while it runs.
TweenHandle Tweens::normalizedPosition(ScrollRect& scroll, Vector2 end, float duration) {
    return componentTween<Vector2>(
        scroll, end, duration, [](ScrollRect& s) { return s.normalizedPosition(); },
        [](ScrollRect& s, Vector2 v) { s.setNormalizedPosition(v); });
}

TweenHandle Tweens::horizontalNormalizedPosition(ScrollRect& scroll, float end, float duration) {
    return componentTween<float>(
        scroll, end, duration, [](ScrollRect& s) { return s.horizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.setHorizontalNormalizedPosition(v); });
}

TweenHandle Tweens::verticalNormalizedPosition(ScrollRect& scroll, float end, float duration) {
    return componentTween<float>(
        scroll, end, duration, [](ScrollRect& s) { return s.verticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.setVerticalNormalizedPosition(v); });
}

// Touches x alone, so it can run beside anchorPosY on the same control without either undoing the
// other.
TweenHandle Tweens::anchorPosX(RectTransform& rect, float end, float duration) {
    return componentTween<float>(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float x) { r.anchoredPosition.x = x; });
}

TweenHandle Tweens::anchorPosY(RectTransform& rect, float end, float duration) {
    return componentTween<float>(
        rect, end, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float y) { r.anchoredPosition.y = y; });
}

}  // namespace engine
