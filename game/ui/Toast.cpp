/*
 * Runs one toast from its message to its return. showToast stores the arguments, places the
 * object, and starts both the routine that sizes the background and the tween that lifts it. When
 * the tween completes, OnComplete hides the object, hands it to the cache and then calls the
 * caller's callback.
 */
#include "game/ui/Toast.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/IToastCache.h"

namespace game {

void Toast::showToast(IToastCache* toCache, const std::string& text, std::function<void()> done) {
    cache = toCache;
    onDone = std::move(done);
    message = text;
    label = GetComponent<engine::Text>();
    if (!label) label = gameObject()->GetComponentInChildren<engine::Text>(true);
    rect = GetComponent<engine::RectTransform>();
    if (!rect) engine::Log::Warning("Toast: " + gameObject()->path() + " has no rectangle; it stays where it is");
    if (!label) engine::Log::Warning("Toast: " + gameObject()->path() + " has no text; the message is not shown");

    if (engine::RectTransform* r = rect.get()) r->anchoredPosition = {0, startY};
    if (engine::Text* l = label.get()) l->text = message;
    StartRoutine(FitBackgroundToText());
    gameObject()->SetAsLastSibling();

    // A toast taken again before it finished starts over; its earlier rise ends here unfinished.
    engine::Tweens::kill(engine::TweenId(gameObject()), false);
    if (engine::RectTransform* r = rect.get()) {
        // The tween's callback looks the toast up through a Ref, because the component may be gone
        // by the time the rise ends.
        engine::Ref<Toast> self(this);
        // With the default startY of -400 the rise ends at -400 + 50 = -350. The id set here is
        // the one the kill above looks for on reuse.
        engine::Tweens::anchorPosY(*r, r->anchoredPosition.y + kRise, kRiseSeconds)
            .setEase(engine::Ease::OutQuad)
            .setId(engine::TweenId(gameObject()))
            .onComplete([self] {
                if (Toast* toast = self.get()) toast->OnComplete();
            });
    }
}

engine::Routine Toast::FitBackgroundToText() {
    co_await engine::WaitForSecondsRealtime{2 * engine::Time::fixedDeltaTime()};
    // Looked up after the wait, since either may have gone in the meantime.
    engine::Text* l = label.get();
    engine::RectTransform* r = rect.get();
    if (!l || !r) co_return;
    // The label follows its text: it takes its preferred size, and the background that plus
    // a margin.
    const float width = l->preferredWidth(), height = l->preferredHeight();
    // When the text sits on the toast object itself there is one rectangle, and only the padded
    // size below applies. A text of 200 by 30 gives a background of 210 by 40.
    if (engine::RectTransform* labelRect = l->rectTransform(); labelRect && labelRect != r) {
        labelRect->SetSizeWithCurrentAnchors(0, width);
        labelRect->SetSizeWithCurrentAnchors(1, height);
    }
    r->SetSizeWithCurrentAnchors(0, width + kPadding);
    r->SetSizeWithCurrentAnchors(1, height + kPadding);
}

void Toast::OnComplete() {
    gameObject()->SetActive(false);
    if (cache) cache->backToCache(gameObject());
    if (onDone) {
        // Moved out and cleared before the call: the object is already back in the cache, so the
        // callback may show a new toast on it and set onDone afresh.
        auto done = std::move(onDone);
        onDone = nullptr;
        done();
    }
}

}  // namespace game
