#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/AdsCaller.h"

namespace game {

// What the in-game screens ask of the ads manager: the interstitial on resume and on leaving a
// song, the rewarded ad and the rewarded interstitial of the revival, and the banner. Current() is the game's AdsManager, unless a test has
// registered a scripted stand-in as current. Without an ads manager no ad is ever shown:
// interstitials report "not shown" and rewarded ads fail, both at once inside the call.
class InGameAds {
public:
    // result(shown) runs at once inside the call when no interstitial is shown, later
    // otherwise; closed runs once after a shown interstitial closes.
    // A caller that is gone by the time an outcome comes gets none.
    virtual void ShowAdsAndLoading(bool isMain, std::function<void(bool)> result, std::function<void()> closed,
                                   AdsCaller caller = {}) = 0;
    // Exactly one of the three callbacks reaches the caller.
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> failure,
                                std::function<void()> skip, bool isHideLoading, AdsCaller caller = {}) = 0;
    // As above; without a held rewarded interstitial the failure runs at once inside the call.
    virtual void ShowRewardedInterstitialAd(std::function<void()> success, std::function<void()> failure,
                                            std::function<void()> skip, AdsCaller caller = {}) = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;
    virtual void showBannerView() = 0;
    virtual void hideBannerView() = 0;

    // Never none.
    static InGameAds* Current();
    // A stand-in that takes the ads manager's place while it lives (tests).
    static inline engine::Ref<engine::Component> current;

protected:
    ~InGameAds() = default;
};

}  // namespace game
