#pragma once
#include <cstdint>
#include <string>

namespace sdk::ads {

// The kinds of ad the first network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

const char* toString(AdFormat format);

// What can happen to a full-screen ad once it is asked to show, in the order a network tells
// it. Each kind raises the ones it has: a rewarded interstitial is presented, may be paid for,
// may earn its reward and is then dismissed (Closed); a rewarded ad earns and closes; an
// interstitial only closes. FailedToShow ends a show that never reached the screen.
enum class AdEvent { Presented, Paid, Earned, Closed, FailedToShow };

const char* toString(AdEvent event);

// A banner's size in pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// Why a load or a show did not happen, as the network words it.
struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

// What an ad earned, told by the paid event: micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

}  // namespace sdk::ads
