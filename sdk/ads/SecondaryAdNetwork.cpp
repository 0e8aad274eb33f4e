/*
 * Holds the listeners, placement readiness, queued notices and timers that implementations of the
 * second network share. Notices are stored as closures and handed out in onFrameBegin, so no
 * listener is called from inside show or a tell function. A show that finds its placement ready
 * uses that readiness up and goes on to decideShow; otherwise a Failed finish is queued. The state
 * has no lock, so the calls belong on one thread.
 */
#include "sdk/ads/SecondaryAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace sdk::ads {

const char* toString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "?";
}

std::string SecondaryAdNetwork::placementName(std::string_view placement) {
    return placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
}

void SecondaryAdNetwork::initialize(const std::string& gameId, bool testMode) {
    // The flag is set by markInitialized, not here, so repeated calls are ignored only from the
    // moment the implementation has called it.
    if (initialized_) return;
    gameId_ = gameId;
    testMode_ = testMode;
    engine::Log::Info("Ads: starting the second network with game " + engine::logText(gameId) + (testMode ? " in test mode" : ""));
    started();
}

void SecondaryAdNetwork::addListener(SecondaryAdListener* listener) {
    if (!listener) return;
    for (auto& e : listeners_)
        if (e.listener == listener) return;
    // The bool records that there was an object at all: an empty Ref alone could not tell a plain
    // listener from one whose object was destroyed.
    auto* object = dynamic_cast<engine::Object*>(listener);
    listeners_.push_back({listener, engine::Ref<engine::Object>(object), object != nullptr});
}

void SecondaryAdNetwork::removeListener(SecondaryAdListener* listener) {
    std::erase_if(listeners_, [listener](const Entry& e) { return e.listener == listener; });
}

bool SecondaryAdNetwork::isReady(std::string_view placement) const {
    if (!initialized_) return false;
    auto it = ready_.find(placementName(placement));
    return it != ready_.end() && it->second;
}

void SecondaryAdNetwork::show(std::string_view placement) {
    std::string name = placementName(placement);
    if (!isReady(name)) {
        engine::Log::Warning("Ads: placement '" + engine::logText(name) + "' of the second network is not ready");
        tellFinish(name, ShowResult::Failed);
        return;
    }
    // Cleared before decideShow, so an implementation may set it again from there. Until setReady
    // does so, another show of this placement finishes as Failed.
    ready_[name] = false;
    decideShow(name);
}

void SecondaryAdNetwork::markInitialized() { initialized_ = true; }

void SecondaryAdNetwork::setReady(const std::string& placement, bool ready) { ready_[placement] = ready; }

void SecondaryAdNetwork::tellReady(const std::string& placement) {
    tell([placement](SecondaryAdListener& l) { l.onAdsReady(placement); });
}

void SecondaryAdNetwork::tellError(const std::string& message) {
    tell([message](SecondaryAdListener& l) { l.onAdsError(message); });
}

void SecondaryAdNetwork::tellStart(const std::string& placement) {
    tell([placement](SecondaryAdListener& l) { l.onAdsStart(placement); });
}

void SecondaryAdNetwork::tellFinish(const std::string& placement, ShowResult result) {
    tell([placement, result](SecondaryAdListener& l) { l.onAdsFinish(placement, result); });
}

void SecondaryAdNetwork::tell(std::function<void(SecondaryAdListener&)> call) { toTell_.push_back(std::move(call)); }

void SecondaryAdNetwork::after(double delaySeconds, std::function<void()> work) {
    timers_.push_back({engine::Time::realtimeSinceStartup() + std::max(0.0, delaySeconds), std::move(work)});
}

void SecondaryAdNetwork::onFrameBegin() {
    double now = engine::Time::realtimeSinceStartup();
    // Due timers are moved out before any of them runs, because work may call after, which grows
    // timers_ and would invalidate the iterator. A timer added that way waits for a later frame,
    // even with a delay of 0.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now + 1e-6) {  // frame times are sums of small steps
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Overdue work runs in order of due time: with now at 2.1, a timer due at 1.5 runs before one
    // due at 2.0. Equal times keep the order in which they were added.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) t.work();

    // What was told during the last frame reaches the listeners now; a listener that shows
    // again from inside its callback is told about that in the next frame.
    auto calls = std::move(toTell_);
    // The queue is taken after the timers ran, so what their work told goes out in this same
    // frame. A moved-from vector has no guaranteed content, hence the clear.
    toTell_.clear();
    for (auto& call : calls) {
        // A callback may add or remove listeners, so the loop walks a copy and checks each entry
        // against the live list. One removed by an earlier callback is skipped; one added now
        // hears from the next call on.
        auto listeners = listeners_;
        for (auto& e : listeners) {
            if (e.owned && !e.owner) continue;
            bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                              [&](const Entry& now) { return now.listener == e.listener; });
            if (stillListening) call(*e.listener);
        }
    }
    std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
}

void SecondaryAdNetwork::onShutdown() {
    toTell_.clear();
    timers_.clear();
    listeners_.clear();
}

}  // namespace sdk::ads
