/*
 * Registers the animation event "RandomShow" and passes it to the rate popup, or logs a warning
 * when the reference gives none.
 */
#include "game/ui/TitleIntro.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Log.h"

namespace game {

void TitleIntro::RegisterEvents() {
    // The initializer of a static runs once, so calling this again does not register the event
    // twice.
    static const bool registered = [] {
        engine::AnimationEvents::Register("RandomShow", &TitleIntro::RandomShow);
        return true;
    }();
    (void)registered;
}

void TitleIntro::RandomShow() {
    if (RatePopup* popup = ratePopup.get()) popup->RandomShow();
    else engine::Log::Warning("TitleIntro: no rate popup to show at the end of the intro");
}

}  // namespace game
