/*
 * Runs each placement through a cycle of load, ready, show and load again. Start-up waits out its
 * time, marks the network initialized and begins loading both placements; a show goes to the
 * shared display, and the next load starts when it ends or fails. A load that does not fill
 * reports its error and is not tried again here.
 */
#include "sdk/ads/HouseSecondaryAds.h"

namespace sdk::ads {

HouseSecondaryAds::HouseSecondaryAds(SecondaryAdSettings settings, std::shared_ptr<HouseAdDisplay> display)
    : settings_(std::move(settings)), display_(std::move(display)) {}

const HouseAdBehaviour& HouseSecondaryAds::behaviour(const std::string& placement) const {
    return placement == kRewardedPlacement ? settings_.rewardedVideo : settings_.defaultPlacement;
}

void HouseSecondaryAds::started() {
    std::weak_ptr<SecondaryAdNetwork> weak = weak_from_this();
    after(settings_.initSeconds, [weak] {
        auto self = std::static_pointer_cast<HouseSecondaryAds>(weak.lock());
        if (!self) return;
        self->markInitialized();
        self->loadPlacement(std::string(kDefaultPlacement));
        self->loadPlacement(std::string(kRewardedPlacement));
    });
}

void HouseSecondaryAds::loadPlacement(const std::string& placement) {
    std::weak_ptr<SecondaryAdNetwork> weak = weak_from_this();
    after(behaviour(placement).loadSeconds, [weak, placement] {
        auto self = std::static_pointer_cast<HouseSecondaryAds>(weak.lock());
        if (!self) return;
        // Looked up again through self, since a reference taken before the wait could outlive the
        // network that owns the settings.
        const HouseAdBehaviour& b = self->behaviour(placement);
        if (!b.fill) {
            self->tellError(placement + ": " + b.error);
            return;
        }
        self->setReady(placement, true);
        self->tellReady(placement);
    });
}

void HouseSecondaryAds::decideShow(const std::string& placement) {
    const HouseAdBehaviour& b = behaviour(placement);
    if (b.showFails || !display_) {
        tellFinish(placement, ShowResult::Failed);
        // A failed show must start the next load as well, because no end callback will come to do
        // it.
        loadPlacement(placement);
        return;
    }
    bool rewarded = placement == kRewardedPlacement;
    FullScreenAdView view{rewarded ? "Rewarded video" : "Video ad", settings_.label, rewarded, b.showSeconds,
                          b.showSeconds};
    std::weak_ptr<SecondaryAdNetwork> weak = weak_from_this();
    bool shown = display_->present(view, [weak, placement](HouseAdDisplay::End end) {
        auto self = std::static_pointer_cast<HouseSecondaryAds>(weak.lock());
        if (!self) return;
        self->tellFinish(placement, end == HouseAdDisplay::End::Completed ? ShowResult::Finished : ShowResult::Skipped);
        self->loadPlacement(placement);
    });
    if (!shown) {
        tellFinish(placement, ShowResult::Failed);
        loadPlacement(placement);
        return;
    }
    // Told only once the display has accepted the ad, so a refused show reports Failed with no
    // start before it.
    tellStart(placement);
}

}  // namespace sdk::ads
