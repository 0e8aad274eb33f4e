#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

class PrimaryAdNetwork;

// One ad object of the first network: its unit id, where it is in its life (loading, loaded,
// on screen, used up) and the answers the network gives it. Loads and shows are asked by the
// game; answers come on the network's callback thread and are raised as the events of the
// concrete kind. An answer to an earlier load, or to an ad that was destroyed, is dropped.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Idle, Loading, Loaded, LoadFailed, Showing, Used, Destroyed };

    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_.load(); }
    bool isLoaded() const { return state_.load() == State::Loaded; }
    // The ad will raise nothing more; a load or show asked afterwards is ignored.
    void destroy();

    // Network side, on the callback thread.
    void answerLoad(uint32_t ticket, const std::optional<AdError>& error);
    // Raises show events in the order given. Closed and FailedToShow end the show once the
    // whole sequence is raised (so a network that tells the reward after the close is heard);
    // a sequence for an ad that is not on screen is dropped.
    void answerShow(const std::vector<AdEvent>& events, const AdError& error = {});

protected:
    AdUnit(AdFormat format, std::string unitId, std::weak_ptr<PrimaryAdNetwork> network);
    // Asks the network for a load; safe from any thread.
    void startLoad();
    // Asks the network to show a loaded ad. An ad that is not loaded is not shown: the
    // network raises FailedToShow for it instead.
    void startShow();

    virtual void raiseLoaded() = 0;
    virtual void raiseLoadFailed(const AdError& error) = 0;
    virtual void raiseShowEvent(AdEvent event, const AdError& error) = 0;

private:
    AdFormat format_;
    std::string unitId_;
    std::weak_ptr<PrimaryAdNetwork> network_;
    std::atomic<State> state_{State::Idle};
    std::atomic<uint32_t> ticket_{0};
};

const char* toString(AdUnit::State state);

}  // namespace sdk::ads
