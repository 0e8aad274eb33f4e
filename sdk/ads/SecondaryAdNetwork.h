#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "sdk/Service.h"
#include "sdk/ads/SecondaryAdListener.h"

namespace sdk::ads {

// The second ad network as the game calls it: start it with its game id, ask whether a
// placement is ready and show it; everything it has to say reaches its listeners on the main
// thread, in the frame after it happened. It readies its placements by itself after start-up.
// Main thread only.
//
// Placements: the default one (an interstitial) and "rewardedVideo".
class SecondaryAdNetwork : public Service, public std::enable_shared_from_this<SecondaryAdNetwork> {
public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    void addListener(SecondaryAdListener* listener);
    void removeListener(SecondaryAdListener* listener);

    bool isReady(std::string_view placement = kDefaultPlacement) const;
    // A placement that is not ready finishes as failed.
    void show(std::string_view placement = kDefaultPlacement);

    void onFrameBegin() override;
    void onShutdown() override;

protected:
    SecondaryAdNetwork() = default;

    // The network started: implementations ready their placements from here on.
    virtual void started() = 0;
    // Put a ready placement on screen; tell its end with finishShow.
    virtual void decideShow(const std::string& placement) = 0;

    // For implementations.
    void markInitialized();
    void setReady(const std::string& placement, bool ready);
    void tellReady(const std::string& placement);
    void tellError(const std::string& message);
    void tellStart(const std::string& placement);
    void tellFinish(const std::string& placement, ShowResult result);
    // Runs on the main thread once delaySeconds of real time have passed.
    void after(double delaySeconds, std::function<void()> work);
    static std::string placementName(std::string_view placement);

private:
    struct Entry {
        SecondaryAdListener* listener;
        engine::Ref<engine::Object> owner;
        bool owned;
    };
    struct Timer {
        double due;
        std::function<void()> work;
    };
    void tell(std::function<void(SecondaryAdListener&)> call);

    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, bool, std::less<>> ready_;
    std::vector<Entry> listeners_;
    std::vector<std::function<void(SecondaryAdListener&)>> toTell_;
    std::vector<Timer> timers_;
};

}  // namespace sdk::ads
