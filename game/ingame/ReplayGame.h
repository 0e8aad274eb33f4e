#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/ingame/TimeCountDown.h"

namespace game {

// The revival offer on the revival panel itself: turning the panel on counts 3 s down, then a
// rewarded interstitial starts by itself; its reward revives, anything else (no ad, a failure,
// closing it early, Skip) ends the song on the game-over panel.
class ReplayGame : public engine::Component {
public:
    static constexpr int kOfferSeconds = 3;

    engine::Ref<TimeCountDown> timeCountDown;

    static void Fields(engine::FieldList<ReplayGame>& f) { f("timeCountDown", &ReplayGame::timeCountDown); }
    // The Skip button's binding; registered once.
    static void RegisterActions();

    void OnCountDownEnd(bool ended);
    void ShowAdsRewardToRevival();
    void Skip();

    void OnEnable() override;
    // The panel also goes off when the revive-by-ad button takes the revival over: its
    // countdown must not ask for a second ad.
    void OnDisable() override;
};

}  // namespace game
