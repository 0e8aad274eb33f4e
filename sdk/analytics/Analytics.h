#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/Service.h"
#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/analytics/RemoteValueSource.h"

namespace sdk::analytics {

// The analytics service as the game calls it. Events can be sent from any thread (an ad
// network's callbacks send them from its own); each is kept (the latest few thousand) so a
// test can read what was sent. Remote values are texts by key; they are there once the
// service reports itself ready, which it announces once, on the main thread, at the start of
// the frame in which it became ready.
class Analytics : public Service {
public:
    void initialize();
    bool isInitialized() const { return initialized_.load(); }

    void designEvent(std::string_view name);
    void designEvent(std::string_view name, double value);
    void progressionEvent(ProgressionStatus status, std::string_view name);
    void progressionEvent(ProgressionStatus status, std::string_view name, int score);
    void adEvent(AdAction action, AdType type, std::string_view network, std::string_view placement);

    std::vector<AnalyticsEvent> events() const;
    void clearEvents();

    bool isRemoteConfigsReady() const { return ready_.load(); }
    // The value of a key, or the default when the service is not ready or has no such key.
    std::string getRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue = "") const;
    engine::Event<> onRemoteConfigsReady;

    void onFrameBegin() override;

protected:
    Analytics() = default;
    virtual void started() {}
    // Where an event goes besides the kept list; any thread.
    virtual void write(const AnalyticsEvent&) {}
    // Main thread: the values are in; the service is ready from the next frame's start.
    void receiveValues(RemoteValues values);
    // Main thread: ready now (the announcement still waits for the next frame's start).
    void becomeReady();

private:
    void send(AnalyticsEvent event);

    std::atomic<bool> initialized_{false};
    mutable std::mutex mutex_;
    std::deque<AnalyticsEvent> events_;
    RemoteValues values_;
    bool valuesArrived_ = false;
    std::atomic<bool> ready_{false};
    bool announced_ = false;
};

}  // namespace sdk::analytics
