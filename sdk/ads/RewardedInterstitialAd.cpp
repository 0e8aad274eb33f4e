/*
 * Hands a rewarded interstitial's load answer and show events to the game. The callbacks and the
 * paid value can be set on one thread and read on the network's callback thread, so mutex_ guards
 * them. Each is taken out under the lock and used after its release, so game code may call show
 * again from inside a callback without deadlocking.
 */
#include "sdk/ads/RewardedInterstitialAd.h"

namespace sdk::ads {

RewardedInterstitialAd::RewardedInterstitialAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network,
                                               LoadCallback loaded)
    : AdUnit(AdFormat::RewardedInterstitial, std::move(unitId), std::move(network)), loaded_(std::move(loaded)) {}

void RewardedInterstitialAd::show(std::function<void(const Reward&)> earned) {
    {
        std::lock_guard lock(mutex_);
        // Stored before the show starts, since the Earned event reads it on another thread.
        earned_ = std::move(earned);
    }
    startShow();
}

void RewardedInterstitialAd::setPaidValue(AdValue value) {
    std::lock_guard lock(mutex_);
    paid_ = std::move(value);
}

void RewardedInterstitialAd::raiseLoaded() {
    LoadCallback loaded;
    {
        std::lock_guard lock(mutex_);
        loaded = std::move(loaded_);
        // The load callback is one-shot, and a moved-from std::function is not guaranteed to be
        // empty, so it is cleared explicitly.
        loaded_ = nullptr;
    }
    auto self = std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this());
    if (loaded) loaded(self, std::nullopt);
}

void RewardedInterstitialAd::raiseLoadFailed(const AdError& error) {
    LoadCallback loaded;
    {
        std::lock_guard lock(mutex_);
        loaded = std::move(loaded_);
        loaded_ = nullptr;
    }
    if (loaded) loaded(nullptr, error);
}

void RewardedInterstitialAd::raiseShowEvent(AdEvent event, const AdError& error) {
    switch (event) {
        case AdEvent::Presented: onAdPresented.invoke(); break;
        case AdEvent::Paid: {
            AdValue value;
            {
                std::lock_guard lock(mutex_);
                value = paid_;
            }
            onAdPaid.invoke(value);
            break;
        }
        case AdEvent::Earned: {
            std::function<void(const Reward&)> earned;
            {
                std::lock_guard lock(mutex_);
                earned = earned_;
            }
            if (earned) earned(Reward{});
            break;
        }
        case AdEvent::Closed: onAdDismissed.invoke(); break;
        case AdEvent::FailedToShow: onAdFailedToPresent.invoke(error); break;
    }
}

}  // namespace sdk::ads
