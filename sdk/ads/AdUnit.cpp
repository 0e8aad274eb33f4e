/*
 * Carries one ad through its life and gives the words for formats, events and states. startLoad
 * and startShow move the state on and pass the request to the network; answerLoad and answerShow
 * take its replies and check the state again before calling the raise methods of the concrete
 * kind. Leaving Loading on an answer and entering Showing are atomic exchanges, so of two racing
 * calls only one goes through.
 */
#include "sdk/ads/AdUnit.h"

#include "engine/core/Log.h"
#include "sdk/ads/PrimaryAdNetwork.h"

namespace sdk::ads {

const char* toString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    }
    return "ad";
}

const char* toString(AdEvent event) {
    switch (event) {
        case AdEvent::Presented: return "presented";
        case AdEvent::Paid: return "paid";
        case AdEvent::Earned: return "earned";
        case AdEvent::Closed: return "closed";
        case AdEvent::FailedToShow: return "failed to show";
    }
    return "event";
}

const char* toString(AdUnit::State state) {
    switch (state) {
        case AdUnit::State::Idle: return "idle";
        case AdUnit::State::Loading: return "loading";
        case AdUnit::State::Loaded: return "loaded";
        case AdUnit::State::LoadFailed: return "load failed";
        case AdUnit::State::Showing: return "showing";
        case AdUnit::State::Used: return "used";
        case AdUnit::State::Destroyed: return "destroyed";
    }
    return "?";
}

AdUnit::AdUnit(AdFormat format, std::string unitId, std::weak_ptr<PrimaryAdNetwork> network)
    : format_(format), unitId_(std::move(unitId)), network_(std::move(network)) {}

void AdUnit::destroy() {
    state_.store(State::Destroyed);
    // Outdates the ticket of a load under way, so answerLoad drops its answer.
    ++ticket_;
}

void AdUnit::startLoad() {
    auto network = network_.lock();
    if (!network) {
        engine::Log::Warning(std::string("Ads: the network of this ") + toString(format_) + " is gone; load ignored");
        return;
    }
    State s = state_.load();
    if (s == State::Destroyed) return;
    if (s == State::Showing || s == State::Used) {
        engine::Log::Warning(std::string("Ads: a ") + toString(format_) + " that was shown cannot load again; make a new one");
        return;
    }
    // Loading again while Loading is allowed: with tickets 1 and 2 both out, only the answer to 2
    // passes the check in answerLoad.
    uint32_t ticket = ++ticket_;
    state_.store(State::Loading);
    network->requestLoad(shared_from_this(), ticket);
}

void AdUnit::startShow() {
    auto network = network_.lock();
    if (!network) return;
    // When the exchange fails it writes the state it found into expected, which is then tested and
    // logged.
    State expected = State::Loaded;
    if (state_.compare_exchange_strong(expected, State::Showing)) {
        network->requestShow(shared_from_this());
        return;
    }
    if (expected == State::Destroyed) return;
    engine::Log::Warning(std::string("Ads: show of a ") + toString(format_) + " that is " + toString(expected));
    // This failure goes straight to raiseShowEvent, not through answerShow, so the state stays as
    // it is and an ad still Loading can be shown later. The weak pointer lets the unit die before
    // the work runs.
    std::weak_ptr<AdUnit> weak = weak_from_this();
    network->schedule(0, [weak, format = format_] {
        if (auto self = weak.lock())
            self->raiseShowEvent(AdEvent::FailedToShow, AdError{std::string("The ") + toString(format) + " is not ready"});
    });
}

void AdUnit::answerLoad(uint32_t ticket, const std::optional<AdError>& error) {
    if (ticket != ticket_.load()) return;
    State expected = State::Loading;
    // A destroy after the ticket check makes this exchange fail, so nothing is raised.
    if (!state_.compare_exchange_strong(expected, error ? State::LoadFailed : State::Loaded)) return;
    if (error) raiseLoadFailed(*error);
    else raiseLoaded();
}

void AdUnit::answerShow(const std::vector<AdEvent>& events, const AdError& error) {
    if (state_.load() != State::Showing) return;
    AdError told = error;
    if (told.message.empty()) told.message = "The ad could not be shown";
    bool ends = false;
    for (AdEvent event : events) {
        if (state_.load() != State::Showing) return;  // destroyed meanwhile
        ends = ends || event == AdEvent::Closed || event == AdEvent::FailedToShow;
        raiseShowEvent(event, told);
    }
    // For Closed then Earned, the state is still Showing when Earned comes, so both are raised
    // before the unit becomes Used. The exchange leaves a Destroyed set by a listener in place.
    if (ends) {
        State expected = State::Showing;
        state_.compare_exchange_strong(expected, State::Used);
    }
}

}  // namespace sdk::ads
