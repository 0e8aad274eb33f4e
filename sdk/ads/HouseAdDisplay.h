#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Service.h"
#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/BannerView.h"

namespace sdk::ads {

// The screen side of house ads, shared by both networks: at most one full-screen ad at a
// time, counting down in real time (game pauses and time scale do not stop it) and ending
// either when the countdown runs out (completed) or when the player presses close first
// (closed early, which skips a reward); and the bottom banner strip, shown while a banner is
// both wanted and loaded. Main thread only; drawing is left to the presenter.
class HouseAdDisplay : public Service {
public:
    enum class End { Completed, ClosedEarly };

    explicit HouseAdDisplay(std::shared_ptr<AdPresenter> presenter = nullptr);

    void setPresenter(std::shared_ptr<AdPresenter> presenter);
    // Puts the ad up now; false when another one is already up.
    bool present(FullScreenAdView view, std::function<void(End)> ended);
    bool isShowingFullScreen() const { return current_.has_value(); }
    std::optional<FullScreenAdView> fullScreen() const;
    // The close button of the overlay.
    void pressClose();

    void trackBanner(std::weak_ptr<BannerView> banner, std::string networkLabel);

    void onFrameBegin() override;
    void onShutdown() override;

private:
    struct Showing {
        FullScreenAdView view;
        double startedAt;
        std::function<void(End)> ended;
    };
    struct TrackedBanner {
        std::weak_ptr<BannerView> banner;
        std::string label;
    };
    void finish(End end);
    void updateBanner();

    std::shared_ptr<AdPresenter> presenter_;
    std::optional<Showing> current_;
    std::vector<TrackedBanner> banners_;
    std::optional<BannerStripView> bannerShown_;
    // Which banner the strip shows (compared by owner, so a banner made later at the same
    // address is another one).
    std::weak_ptr<BannerView> shownBanner_;
};

}  // namespace sdk::ads
