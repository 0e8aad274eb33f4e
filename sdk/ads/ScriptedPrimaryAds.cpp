/*
 * Answers loads and shows from outcomes written down beforehand. A request uses up the next queued
 * entry for its format, then falls back to the default set for that format, then to a built-in
 * one. Setters and requests may run on different threads, so one mutex guards the script and the
 * call log; answers are scheduled after it is released.
 */
#include "sdk/ads/ScriptedPrimaryAds.h"

#include <algorithm>

namespace sdk::ads {
namespace {

// The built-in outcomes are those of an ad watched to its end, so a test that scripts nothing sees
// rewards earned.
ScriptedPrimaryAds::Show defaultShowOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return {{AdEvent::Earned, AdEvent::Closed}, 0};
        case AdFormat::RewardedInterstitial:
            return {{AdEvent::Presented, AdEvent::Paid, AdEvent::Earned, AdEvent::Closed}, 0};
        default: return {{AdEvent::Closed}, 0};
    }
}

}  // namespace

void ScriptedPrimaryAds::setInitSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    initSeconds_ = seconds;
}

void ScriptedPrimaryAds::scriptLoads(AdFormat format, std::vector<Load> loads) {
    std::lock_guard lock(mutex_);
    auto& queue = loads_[format];
    // Replaces whatever was left in the queue instead of adding to it; an empty list sends the
    // format back to its default.
    queue.assign(loads.begin(), loads.end());
}

void ScriptedPrimaryAds::setDefaultLoad(AdFormat format, Load load) {
    std::lock_guard lock(mutex_);
    defaultLoads_[format] = std::move(load);
}

void ScriptedPrimaryAds::scriptShows(AdFormat format, std::vector<Show> shows) {
    std::lock_guard lock(mutex_);
    auto& queue = shows_[format];
    queue.assign(shows.begin(), shows.end());
}

void ScriptedPrimaryAds::setDefaultShow(AdFormat format, Show show) {
    std::lock_guard lock(mutex_);
    defaultShows_[format] = std::move(show);
}

int ScriptedPrimaryAds::loadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    // Counts requests, not outcomes: a load is logged when asked, so one that does not fill or is
    // still waiting counts too.
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.format == format && !c.show; }));
}

int ScriptedPrimaryAds::showCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.format == format && c.show; }));
}

std::vector<ScriptedPrimaryAds::Call> ScriptedPrimaryAds::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

double ScriptedPrimaryAds::initSeconds() const {
    std::lock_guard lock(mutex_);
    return initSeconds_;
}

void ScriptedPrimaryAds::decideLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket) {
    Load load;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({ad->format(), ad->unitId(), false});
        auto& queue = loads_[ad->format()];
        // With one queued entry that does not fill and no default set, the first load fails and
        // the second keeps the plain Load, which fills without delay.
        if (!queue.empty()) {
            load = queue.front();
            queue.pop_front();
        } else if (auto it = defaultLoads_.find(ad->format()); it != defaultLoads_.end()) {
            load = it->second;
        }
    }
    std::optional<AdError> error;
    if (!load.fill) error = AdError{load.error};
    answerLoad(ad, ticket, error, load.delaySeconds);
}

void ScriptedPrimaryAds::decideShow(const std::shared_ptr<AdUnit>& ad) {
    Show show = defaultShowOf(ad->format());
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({ad->format(), ad->unitId(), true});
        auto& queue = shows_[ad->format()];
        if (!queue.empty()) {
            show = queue.front();
            queue.pop_front();
        } else if (auto it = defaultShows_.find(ad->format()); it != defaultShows_.end()) {
            show = it->second;
        }
    }
    // The error goes along with whatever events the show has, but the ads' signals pass it on only
    // for FailedToShow.
    answerShow(ad, show.events, show.delaySeconds, AdError{"Scripted failure to show"});
}

}  // namespace sdk::ads
