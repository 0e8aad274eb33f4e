#pragma once
#include <memory>

#include "sdk/ads/AdSettings.h"
#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/SecondaryAdNetwork.h"

namespace sdk::ads {

// Our second network: house ads through the shared HouseAdDisplay. After start-up each
// placement readies itself once its load time has passed (or reports its error when the
// settings say it does not fill), and again after each show. A show that runs to the end of
// its countdown finishes, one closed earlier is skipped.
class HouseSecondaryAds : public SecondaryAdNetwork {
public:
    HouseSecondaryAds(SecondaryAdSettings settings, std::shared_ptr<HouseAdDisplay> display);
    const SecondaryAdSettings& settings() const { return settings_; }

protected:
    void started() override;
    void decideShow(const std::string& placement) override;

private:
    const HouseAdBehaviour& behaviour(const std::string& placement) const;
    void loadPlacement(const std::string& placement);

    SecondaryAdSettings settings_;
    std::shared_ptr<HouseAdDisplay> display_;
};

}  // namespace sdk::ads
