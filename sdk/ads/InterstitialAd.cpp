/*
 * Passes an interstitial's Closed and FailedToShow events on to the game's signals and drops other
 * show events without a word.
 */
#include "sdk/ads/InterstitialAd.h"

namespace sdk::ads {

InterstitialAd::InterstitialAd(std::string unitId, std::weak_ptr<PrimaryAdNetwork> network)
    : AdUnit(AdFormat::Interstitial, std::move(unitId), std::move(network)) {}

void InterstitialAd::raiseShowEvent(AdEvent event, const AdError& error) {
    if (event == AdEvent::Closed) onAdClosed.invoke();
    else if (event == AdEvent::FailedToShow) onAdFailedToShow.invoke(error);
}

}  // namespace sdk::ads
