#pragma once
#include <optional>
#include <string>

namespace sdk::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, FailedShow };
enum class AdType { Interstitial, RewardedVideo };

const char* toString(ProgressionStatus status);
const char* toString(AdAction action);
const char* toString(AdType type);

// One event as it was sent: a design event (name, optional value), a progression event
// (status, name, optional score) or an ad event (action, type, network, placement).
struct AnalyticsEvent {
    enum class Kind { Design, Progression, Ad };
    Kind kind = Kind::Design;
    std::string name;               // design and progression
    std::optional<double> value;    // design
    ProgressionStatus status = ProgressionStatus::Start;
    std::optional<int> score;       // progression
    AdAction action = AdAction::Show;
    AdType adType = AdType::Interstitial;
    std::string network;
    std::string placement;

    // One line of JSON, keys in a fixed order.
    std::string toJson() const;
    // "design Ads:ShowAds:NotMain 1", "progression start song_index_0", "ad show interstitial house unit"
    std::string describe() const;
};

}  // namespace sdk::analytics
