#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/RatePopup.h"

namespace game {

// Sits beside the title's animator: the intro clip's closing event ("RandomShow") reaches the
// components of the animated object only, and the rate popup lives elsewhere on the screen,
// so this hands the event on to it.
class TitleIntro : public engine::Component {
public:
    engine::Ref<RatePopup> ratePopup;

    static void Fields(engine::FieldList<TitleIntro>& f) { f("ratePopup", &TitleIntro::ratePopup); }
    static void RegisterEvents();

    void RandomShow();
};

}  // namespace game
