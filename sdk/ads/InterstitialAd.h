#pragma once
#include "sdk/Signal.h"
#include "sdk/ads/AdUnit.h"

namespace sdk::ads {

// A full-screen interstitial of the first network. Each object loads and shows once; the game
// makes a fresh one for the next ad. Every event arrives on the network's callback thread.
class InterstitialAd : public AdUnit {
public:
    InterstitialAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network);

    void load() { startLoad(); }
    void show() { startShow(); }

    Signal<> onAdLoaded;
    Signal<const AdError&> onAdFailedToLoad;
    Signal<const AdError&> onAdFailedToShow;
    Signal<> onAdClosed;

private:
    void raiseLoaded() override { onAdLoaded.invoke(); }
    void raiseLoadFailed(const AdError& error) override { onAdFailedToLoad.invoke(error); }
    void raiseShowEvent(AdEvent event, const AdError& error) override;
};

}  // namespace sdk::ads
