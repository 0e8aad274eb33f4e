#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/online/AdsCaller.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/SecondaryAdListener.h"

namespace sdk::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace sdk::ads

namespace game {

// The one way the game shows ads: the bottom banner, interstitials behind a gate of real-time
// gaps and play counts, rewarded ads with their fallbacks, and rewarded interstitials, over the
// two ad networks. The first instance lives across scenes; a later copy removes its object.
//
// Threads: the first network calls back on a thread of its own. There the manager only logs,
// records what that network hands it (the rewarded ad, the rewarded interstitial, whether a
// reward was earned: atomics), starts loads and sends the closed ad's event; everything that
// reaches a caller or touches the pending actions is handed to the main thread.
//
// One request, one outcome: every rewarded request (and every interstitial that passed the
// gate) gets a number; an answer of a network carries the number of the show that raised it,
// and an answer for a request that has already ended is dropped.
class AdsManager : public engine::Component, public sdk::ads::SecondaryAdListener {
public:
    using Action = std::function<void()>;
    using RequestId = uint64_t;

    static inline engine::Ref<AdsManager> Instance;

    // How the manager starts and ends the loading overlay around a full-screen ad; empty
    // members mean the game's own (AlphaLoading). Tests put recorders here.
    struct LoadingOverlay {
        Action start;
        Action end;
    };
    static inline LoadingOverlay loadingOverlay;

    // --- Scene settings --------------------------------------------------------------------
    bool isSecondaryFirst = false;
    bool isShowByRate = false;
    int32_t secondaryRate = 50;  // percent of by-rate interstitials that try the second network first

    static void Fields(engine::FieldList<AdsManager>& f) {
        f("isSecondaryFirst", &AdsManager::isSecondaryFirst)("isShowByRate", &AdsManager::isShowByRate)(
            "secondaryRate", &AdsManager::secondaryRate);
    }

    // --- State (main thread) ---------------------------------------------------------------
    std::shared_ptr<sdk::ads::BannerView> bannerView;
    bool isBannerWanted = false;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitialAd;
    bool isAdsRemoved = false;
    // Seconds of real time; the first main interstitial may come at once, the first other one
    // only after its full gap.
    float lastInterstitialTimeMain = -1000000.0f;
    float lastInterstitialTimeOther = 0;
    float lastRewardTime = 0;
    Action pendingSuccess;
    Action pendingFail;
    Action pendingSkip;
    Action pendingClosed;  // run once when the next full-screen ad closes

    // Written on the first network's thread, read anywhere.
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd() const;
    std::shared_ptr<sdk::ads::RewardedInterstitialAd> rewardedInterstitialAd() const;
    bool isRewardEarned() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- Set-up ----------------------------------------------------------------------------
    void Init();
    void OnAdsInitialized();
    void requestPrimaryAds();
    void RemoveAdsSuccess();
    bool isPrimaryInterstitialReady() const;

    // --- Banner ----------------------------------------------------------------------------
    void RequestBanner();
    void showBannerView();
    void hideBannerView();
    void OnBannerLoaded();

    // --- Interstitials ---------------------------------------------------------------------
    bool CanShowInterstitial(bool isMain) const;
    // cb(true) as an ad starts (the overlay already started, the banner hidden), cb(false) when
    // none does; cbClose after the ad closed. A caller given here that is gone by then gets
    // neither; the manager's own steps still run.
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> cb, Action cbClose, AdsCaller caller = {});
    void ShowInterstitial(bool isMain, std::function<void(bool)> shown, Action closed);
    void RequestInterstitial();

    // --- Rewarded --------------------------------------------------------------------------
    // Exactly one of the three actions runs later on the main thread (the failure at once when
    // no ad at all is there), unless the caller given is gone by then.
    void ShowRewardedAd(Action successCb, Action failCb, Action skipCb, bool isHideLoading, AdsCaller caller = {});
    void ShowRewardedInterstitialAd(Action success, Action fail, Action skip, AdsCaller caller = {});
    bool IsRewardedInterstitialAdReady();
    void RequestRewardedAd();
    void RequestRewardedInterstitial();

    // The rewarded request still waiting for its outcome; 0 when none is.
    RequestId openRequest() const { return pendingRequest_; }
    // Outcomes of the request numbered `request`; any other request's are dropped.
    void Reward(RequestId request);        // any thread; the success runs in the next frame
    void InvokeRewardSuccess(RequestId request);
    void RewardError(RequestId request);
    void RewardSkip(RequestId request);

    // The second network's listener (main thread).
    void onAdsFinish(const std::string& placement, sdk::ads::ShowResult result) override;
    void HandleSecondaryRewardedResult(sdk::ads::ShowResult result);

private:
    enum class Outcome { Success, Failure, Skip };

    // What the first network's thread may touch. Handlers given to ad objects hold it weakly,
    // so an ad that outlives the manager tells nobody.
    struct Shared {
        engine::Ref<AdsManager> owner;  // looked up on the main thread only
        std::string primaryLabel, secondaryLabel, secondaryGameId, secondaryRewardLabel;
        std::string bannerUnit, interstitialUnit, rewardedUnit, rewardedInterstitialUnit;

        std::atomic<std::shared_ptr<sdk::ads::RewardedAd>> rewardedAd;
        std::atomic<std::shared_ptr<sdk::ads::RewardedInterstitialAd>> rewardedInterstitialAd;
        std::atomic<bool> isRewardEarned{false};
        // The request whose show is on screen, and the one whose show earned its reward.
        std::atomic<RequestId> rewardedShowing{0};
        std::atomic<RequestId> rewardedEarned{0};
        std::atomic<RequestId> rewardedInterstitialShowing{0};
        std::atomic<RequestId> rewardedInterstitialEarned{0};
    };

    // Runs fn on the manager in the next frame, when the manager is still there.
    static void handOver(const Shared& shared, std::function<void(AdsManager&)> fn);

    // On the first network's thread (or any thread).
    static void OnPrimaryNetworkInitialized(const std::shared_ptr<Shared>& shared);
    static void RequestRewardedAd(const std::shared_ptr<Shared>& shared);
    static void HandleRewardBasedVideoFailedToLoad(Shared& shared, const sdk::ads::AdError& error);
    static void HandleRewardBasedVideoRewarded(Shared& shared);
    static void HandleRewardBasedVideoClosed(const std::shared_ptr<Shared>& shared);
    static void HandleRewardBasedVideoFailedToShow(const std::shared_ptr<Shared>& shared, const sdk::ads::AdError& error);
    static void RequestRewardedInterstitial(const std::shared_ptr<Shared>& shared);
    static void OnRewardedInterstitialLoaded(const std::shared_ptr<Shared>& shared,
                                             std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                                             std::optional<sdk::ads::AdError> error);
    static void OnRewardedInterstitialPresented(Shared& shared, const sdk::ads::RewardedInterstitialAd* ad);
    static void OnRewardedInterstitialFailedToPresent(Shared& shared, const sdk::ads::RewardedInterstitialAd* ad);
    static void OnRewardedInterstitialDismissed(const std::shared_ptr<Shared>& shared);
    static void OnRewardedInterstitialPaid();
    static void OnRewardedInterstitialEarned(Shared& shared, RequestId request);
    static void Reward(Shared& shared, RequestId request);
    void InvokeRewardSuccess(RequestId request, int64_t toldFrame);

    // Main thread.
    void ShowInterstitialSecondaryFirst(const std::function<void(bool)>& shown, RequestId request);
    void ShowInterstitialPrimaryFirst(const std::function<void(bool)>& shown, RequestId request);
    void failInterstitialShow(const std::function<void(bool)>& shown, RequestId request);
    bool showPrimaryInterstitial(RequestId request);
    bool showSecondaryInterstitial(RequestId request);
    // Whether the primary interstitial can show now; a failed load is asked again.
    bool primaryInterstitialForShow();
    void OnInterstitialClosed(RequestId request, bool failedToShow);
    RequestId openRewardedRequest();
    // Ends the open request with an outcome and hands back that outcome's action (maybe
    // empty); nothing when `request` is not the open request.
    std::optional<Action> endRequest(RequestId request, Outcome outcome);
    void StartLoading();
    void EndLoading();

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool adsReady_ = false;  // the first network's start has been handled
    RequestId lastRequest_ = 0;
    RequestId pendingRequest_ = 0;        // the open rewarded request, 0 when none
    RequestId pendingClosedRequest_ = 0;  // whose close pendingClosed waits for
    // The request shown on each of the second network's placements.
    RequestId secondaryDefaultShowing_ = 0;
    RequestId secondaryRewardedShowing_ = 0;
    // Per primary interstitial: the request it is shown for (read by its handlers).
    std::shared_ptr<std::atomic<RequestId>> interstitialShowing_;
    bool listening_ = false;
};

}  // namespace game
