#pragma once
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// What a house ad on screen looks like: the full-screen overlay with its countdown and the
// name of the network that sent it, or the banner strip.
struct FullScreenAdView {
    std::string title;         // "Interstitial", "Rewarded ad", ...
    std::string networkLabel;
    bool rewarded = false;     // closing before the countdown ends gives no reward
    double duration = 0;       // seconds
    double secondsLeft = 0;
};

struct BannerStripView {
    std::string networkLabel;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
};

// Draws house ads. The ad logic (countdowns, outcomes, events) lives in HouseAdDisplay and
// the networks; a presenter only shows what it is told, on the main thread, and reports the
// close button to HouseAdDisplay::pressClose.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void showFullScreen(const FullScreenAdView& view) = 0;
    // Once a frame while it is up, with the countdown.
    virtual void updateFullScreen(const FullScreenAdView& view) = 0;
    virtual void hideFullScreen() = 0;
    virtual void showBanner(const BannerStripView& view) = 0;
    virtual void hideBanner() = 0;
};

}  // namespace sdk::ads
