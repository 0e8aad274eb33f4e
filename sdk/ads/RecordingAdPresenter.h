#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdPresenter.h"

namespace sdk::ads {

// A presenter for headless runs and tests: it draws nothing and keeps what it was told.
class RecordingAdPresenter : public AdPresenter {
public:
    void showFullScreen(const FullScreenAdView& view) override;
    void updateFullScreen(const FullScreenAdView& view) override;
    void hideFullScreen() override;
    void showBanner(const BannerStripView& view) override;
    void hideBanner() override;

    // "show Interstitial house 5", "hide", "banner house 1080x168", "banner hidden"; the
    // countdown updates are not listed (see fullScreen).
    std::vector<std::string> calls;
    std::optional<FullScreenAdView> fullScreen;  // what is up now
    std::optional<BannerStripView> banner;
    int updates = 0;
};

}  // namespace sdk::ads
