/*
 * Packs each call into an AnalyticsEvent and passes it through send, which gives it to the write
 * hook and then keeps it in a bounded list. Remote values come in through receiveValues;
 * onFrameBegin turns their arrival into readiness and one announcement. The mutex guards the kept
 * events, the values and the arrival flag, while the initialized and ready flags are atomic and
 * read without it.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/core/Log.h"

namespace sdk::analytics {
namespace {

// Enough for any test and for a long session's tail; older events are still in the file.
constexpr size_t kKeptEvents = 5000;

}  // namespace

void Analytics::initialize() {
    // Exchange tests and sets in one step, so of two simultaneous calls only one reaches started.
    if (initialized_.exchange(true)) return;
    engine::Log::Info("Analytics: started");
    started();
}

void Analytics::designEvent(std::string_view name) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Design;
    e.name = name;
    send(std::move(e));
}

void Analytics::designEvent(std::string_view name, double value) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Design;
    e.name = name;
    e.value = value;
    send(std::move(e));
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view name) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Progression;
    e.status = status;
    e.name = name;
    send(std::move(e));
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view name, int score) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Progression;
    e.status = status;
    e.name = name;
    e.score = score;
    send(std::move(e));
}

void Analytics::adEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Ad;
    e.action = action;
    e.adType = type;
    e.network = network;
    e.placement = placement;
    send(std::move(e));
}

void Analytics::send(AnalyticsEvent event) {
    // Written before the event is moved away and outside the lock, so slow output does not block
    // readers. Events from two threads may therefore be kept in another order than they were
    // written.
    write(event);
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) events_.pop_front();
}

std::vector<AnalyticsEvent> Analytics::events() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

void Analytics::clearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

std::string Analytics::getRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const {
    // Values that have arrived still read as the default until ready_ is set.
    if (!ready_.load()) return std::string(defaultValue);
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(defaultValue);
}

void Analytics::receiveValues(RemoteValues values) {
    std::lock_guard lock(mutex_);
    // Replaces the whole set; keys missing from the new values are gone.
    values_ = std::move(values);
    valuesArrived_ = true;
}

void Analytics::becomeReady() { ready_.store(true); }

void Analytics::onFrameBegin() {
    bool arrived;
    {
        // The flag is copied so that the lock is released before listeners run: one that reads a
        // remote value takes this same mutex.
        std::lock_guard lock(mutex_);
        arrived = valuesArrived_;
    }
    if (arrived && !ready_.load()) {
        engine::Log::Info("Analytics: remote values ready");
        ready_.store(true);
    }
    if (ready_.load() && !announced_) {
        announced_ = true;
        onRemoteConfigsReady.invoke();
    }
}

}  // namespace sdk::analytics
