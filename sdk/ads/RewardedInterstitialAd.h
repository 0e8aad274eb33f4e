#pragma once
#include <functional>
#include <mutex>

#include "sdk/Signal.h"
#include "sdk/ads/AdUnit.h"

namespace sdk::ads {

// A rewarded interstitial of the first network. It is handed to the game by the network's
// load call only once it has loaded. A show is presented (or fails to present), may be paid
// for, calls the earned callback given to show when the player watched to the end, and is
// dismissed last. Every event arrives on the network's callback thread.
class RewardedInterstitialAd : public AdUnit {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;

    RewardedInterstitialAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network, LoadCallback loaded);

    void show(std::function<void(const Reward&)> earned);

    Signal<const AdError&> onAdFailedToPresent;
    Signal<> onAdPresented;
    Signal<> onAdDismissed;
    Signal<const AdValue&> onAdPaid;

    // Network side.
    void load() { startLoad(); }
    void setPaidValue(AdValue value);

private:
    void raiseLoaded() override;
    void raiseLoadFailed(const AdError& error) override;
    void raiseShowEvent(AdEvent event, const AdError& error) override;

    std::mutex mutex_;
    LoadCallback loaded_;
    std::function<void(const Reward&)> earned_;
    AdValue paid_;
};

}  // namespace sdk::ads
