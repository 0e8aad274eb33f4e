/*
 * Turns a rewarded show's events into the game's signals, giving a default-built Reward when one
 * is earned; Presented and Paid have no signal here and are ignored.
 */
#include "sdk/ads/RewardedAd.h"

namespace sdk::ads {

RewardedAd::RewardedAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network)
    : AdUnit(AdFormat::Rewarded, std::move(unitId), std::move(network)) {}

void RewardedAd::raiseShowEvent(AdEvent event, const AdError& error) {
    switch (event) {
        case AdEvent::Earned: onUserEarnedReward.invoke(Reward{}); break;
        case AdEvent::Closed: onAdClosed.invoke(); break;
        case AdEvent::FailedToShow: onAdFailedToShow.invoke(error); break;
        default: break;
    }
}

}  // namespace sdk::ads
