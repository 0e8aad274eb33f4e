#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Service.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

namespace sdk::ads {

// The first ad network as the game calls it: start-up, the app's ad volume, and ad objects
// of four kinds. Like the real kind, it calls back on a thread of its own: the start-up
// completion, every ad event and the rewarded interstitial's load answer arrive on that
// thread, and game code that must run on the main thread hands itself over with
// executeInUpdate, which runs it in the next frame. Loads may be asked from any thread (the
// game reloads from inside a closed event); shows are asked on the main thread.
//
// What a load or a show comes to is left to the implementation: house ads drawn by the game
// (HousePrimaryAds) or outcomes a test decides (ScriptedPrimaryAds).
class PrimaryAdNetwork : public Service, public std::enable_shared_from_this<PrimaryAdNetwork> {
public:
    ~PrimaryAdNetwork() override;

    void initialize(std::function<void()> onComplete);
    bool isInitialized() const { return initialized_.load(); }
    void setAppVolume(float volume);
    float appVolume() const { return volume_.load(); }

    // The anchored adaptive banner for the upright screen at the given width.
    AdSize adaptiveBannerSize(int widthPixels) const;
    // The same at the full width of the screen.
    AdSize fullWidthAdaptiveBannerSize() const { return adaptiveBannerSize(screenWidth_.load()); }
    // The screen's width follows the engine's screen each frame; a test may set it between.
    void setScreenWidth(int pixels);

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId);
    // The answer comes on the callback thread: the loaded ad, or none and the error.
    void loadRewardedInterstitial(const std::string& unitId, RewardedInterstitialAd::LoadCallback done);

    // Runs the action on the main thread in the next frame; callable from any thread.
    static void executeInUpdate(std::function<void()> action);
    bool isCallbackThread() const { return callbacks_.isCallbackThread(); }

    // Network side: ad objects ask through these; implementations answer through schedule.
    void requestLoad(std::shared_ptr<AdUnit> ad, uint32_t ticket);
    void requestShow(std::shared_ptr<AdUnit> ad);
    void schedule(double delaySeconds, std::function<void()> work) { callbacks_.schedule(delaySeconds, std::move(work)); }

    void onFrameBegin() override;
    void onFrameEnd() override;
    void onShutdown() override;

protected:
    PrimaryAdNetwork() = default;

    // Real seconds from initialize to its completion.
    virtual double initSeconds() const = 0;
    virtual double bannerHeightRatio() const { return 0.1556; }
    // Decide what a load comes to and answer it with answerLoad. Any thread.
    virtual void decideLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket) = 0;
    // Put a loaded ad on screen and answer its events with answerShow. Main thread.
    virtual void decideShow(const std::shared_ptr<AdUnit>& ad) = 0;
    // A banner was made: house ads draw it.
    virtual void bannerCreated(const std::shared_ptr<BannerView>&) {}

    void answerLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket, std::optional<AdError> error, double delaySeconds);
    void answerShow(const std::shared_ptr<AdUnit>& ad, std::vector<AdEvent> events, double delaySeconds, AdError error = {});

private:
    CallbackThread callbacks_;
    std::atomic<bool> initialized_{false};
    std::atomic<float> volume_{1.0f};
    std::atomic<int> screenWidth_{1080};
};

}  // namespace sdk::ads
