#pragma once
#include <cstdint>
#include <string>

namespace sdk::ads {

// How a house ad of one kind behaves, so that every path can be seen in play: whether loads
// fill (and the error text when not), how long a load takes, how long the ad stays on screen,
// and whether showing it fails.
struct HouseAdBehaviour {
    bool fill = true;
    std::string error = "No fill";
    double loadSeconds = 1.0;   // real time from the load call to its answer
    double showSeconds = 5.0;   // countdown of a full-screen ad; closing earlier is a skip
    bool showFails = false;     // the ad loads but cannot be shown
};

// The first network: the game's ad unit ids and the label its analytics events carry, and
// the stand-in's behaviour per kind.
struct PrimaryAdSettings {
    std::string label = "house";
    std::string bannerAdUnitId = "house-pub/1000000001";
    std::string interstitialAdUnitId = "house-pub/1000000002";
    std::string rewardedAdUnitId = "house-pub/1000000003";
    std::string rewardedInterstitialAdUnitId = "house-pub/1000000004";
    double initSeconds = 0.5;
    // An adaptive banner is the full screen width and this share of it high.
    double bannerHeightRatio = 0.1556;
    int64_t paidValueMicros = 1000;
    HouseAdBehaviour banner{true, "No fill", 1.0, 0.0, false};
    HouseAdBehaviour interstitial;
    HouseAdBehaviour rewarded;
    HouseAdBehaviour rewardedInterstitial;
};

// The second network: its game id, its label, the placement label its rewarded result is sent
// with, and the stand-in's behaviour of its two placements.
struct SecondaryAdSettings {
    std::string label = "partner";
    std::string gameId = "1000001";
    std::string rewardPlacementLabel = "rewardedVideo";
    double initSeconds = 0.5;
    HouseAdBehaviour defaultPlacement;
    HouseAdBehaviour rewardedVideo;
};

}  // namespace sdk::ads
