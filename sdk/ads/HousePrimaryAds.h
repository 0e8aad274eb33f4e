#pragma once
#include <memory>

#include "sdk/ads/AdSettings.h"
#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/PrimaryAdNetwork.h"

namespace sdk::ads {

// Our first network: house ads whose fill, load errors, load times and countdowns come from
// the settings, shown through the shared HouseAdDisplay. A rewarded ad or rewarded
// interstitial watched to the end of its countdown earns its reward and then closes; closed
// earlier it only closes (a skip).
class HousePrimaryAds : public PrimaryAdNetwork {
public:
    HousePrimaryAds(PrimaryAdSettings settings, std::shared_ptr<HouseAdDisplay> display);
    const PrimaryAdSettings& settings() const { return settings_; }

protected:
    double initSeconds() const override { return settings_.initSeconds; }
    double bannerHeightRatio() const override { return settings_.bannerHeightRatio; }
    void decideLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket) override;
    void decideShow(const std::shared_ptr<AdUnit>& ad) override;
    void bannerCreated(const std::shared_ptr<BannerView>& banner) override;

private:
    const HouseAdBehaviour& behaviour(AdFormat format) const;

    PrimaryAdSettings settings_;
    std::shared_ptr<HouseAdDisplay> display_;
};

}  // namespace sdk::ads
