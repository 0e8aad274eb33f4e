#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/PrimaryAdNetwork.h"

namespace sdk::ads {

// The first network for tests: each load and each show comes to what the test wrote down,
// still answered on the network's own thread like the real kind. Loads and shows of a kind
// take the next scripted entry, then the kind's default (loads fill; an interstitial closes;
// a rewarded ad earns, then closes; a rewarded interstitial is presented, paid, earns and is
// dismissed). Answers are told at the end of the frame after waiting their delay.
class ScriptedPrimaryAds : public PrimaryAdNetwork {
public:
    struct Load {
        bool fill = true;
        std::string error = "No fill";
        double delaySeconds = 0;
    };
    struct Show {
        std::vector<AdEvent> events;
        double delaySeconds = 0;  // how long the ad stays up before its events
    };
    struct Call {
        AdFormat format;
        std::string unitId;
        bool show;  // else a load
    };

    ScriptedPrimaryAds() = default;

    void setInitSeconds(double seconds);
    void scriptLoads(AdFormat format, std::vector<Load> loads);
    void setDefaultLoad(AdFormat format, Load load);
    void scriptShows(AdFormat format, std::vector<Show> shows);
    void setDefaultShow(AdFormat format, Show show);

    int loadCount(AdFormat format) const;
    int showCount(AdFormat format) const;
    std::vector<Call> calls() const;

protected:
    double initSeconds() const override;
    void decideLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket) override;
    void decideShow(const std::shared_ptr<AdUnit>& ad) override;

private:
    mutable std::mutex mutex_;
    double initSeconds_ = 0;
    std::map<AdFormat, std::deque<Load>> loads_;
    std::map<AdFormat, Load> defaultLoads_;
    std::map<AdFormat, std::deque<Show>> shows_;
    std::map<AdFormat, Show> defaultShows_;
    std::vector<Call> calls_;
};

}  // namespace sdk::ads
