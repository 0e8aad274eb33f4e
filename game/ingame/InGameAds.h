#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// What the in-game screens ask of the ads manager: the interstitial on resume, the rewarded ad
// of the revival, and the banner. Current() is the game's AdsManager, unless a test has
// registered a scripted stand-in as current. Without an ads manager no ad is ever shown:
// interstitials report "not shown" and rewarded ads fail, both at once inside the call.
class InGameAds {
public:
    // result(shown) runs at once inside the call when no interstitial is shown, later
    // otherwise; closed runs once after a shown interstitial closes.
    virtual void ShowAdsAndLoading(bool isMain, std::function<void(bool)> result, std::function<void()> closed) = 0;
    // Exactly one of the three callbacks reaches the caller.
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> failure,
                                std::function<void()> skip, bool isHideLoading) = 0;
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
