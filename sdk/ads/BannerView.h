#pragma once
#include <atomic>

#include "sdk/Signal.h"
#include "sdk/ads/AdUnit.h"

namespace sdk::ads {

// A banner of the first network, anchored at the bottom or the top of the screen. Show and
// hide may be called from any thread (the game does so from the loaded event); a banner shows
// on screen once it is both wanted and loaded. Its size reads 0 x 0 until it has loaded.
class BannerView : public AdUnit {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position, std::weak_ptr<PrimaryAdNetwork> network);

    void loadAd() { startLoad(); }
    void show() { wanted_.store(true); }
    void hide() { wanted_.store(false); }
    bool isWanted() const { return wanted_.load(); }
    bool isOnScreen() const { return wanted_.load() && isLoaded(); }
    int getWidthInPixels() const { return isLoaded() ? size_.width : 0; }
    int getHeightInPixels() const { return isLoaded() ? size_.height : 0; }
    AdSize requestedSize() const { return size_; }
    AdPosition position() const { return position_; }

    // On the callback thread.
    Signal<> onBannerAdLoaded;
    Signal<const AdError&> onBannerAdLoadFailed;

private:
    void raiseLoaded() override { onBannerAdLoaded.invoke(); }
    void raiseLoadFailed(const AdError& error) override { onBannerAdLoadFailed.invoke(error); }
    void raiseShowEvent(AdEvent, const AdError&) override {}

    AdSize size_;
    AdPosition position_;
    std::atomic<bool> wanted_{false};
};

}  // namespace sdk::ads
