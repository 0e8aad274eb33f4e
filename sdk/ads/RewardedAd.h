#pragma once
#include "sdk/Signal.h"
#include "sdk/ads/AdUnit.h"

namespace sdk::ads {

// A rewarded ad of the first network: the player earns the reward by watching to the end.
// The earned event always comes before the closed event of the same show; a show closed
// without it was skipped. Every event arrives on the network's callback thread.
class RewardedAd : public AdUnit {
public:
    RewardedAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network);

    void load() { startLoad(); }
    void show() { startShow(); }

    Signal<> onAdLoaded;
    Signal<const AdError&> onAdFailedToLoad;
    Signal<const AdError&> onAdFailedToShow;
    Signal<const Reward&> onUserEarnedReward;
    Signal<> onAdClosed;

private:
    void raiseLoaded() override { onAdLoaded.invoke(); }
    void raiseLoadFailed(const AdError& error) override { onAdFailedToLoad.invoke(error); }
    void raiseShowEvent(AdEvent event, const AdError& error) override;
};

}  // namespace sdk::ads
