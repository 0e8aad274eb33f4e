// The rewarded side of the ads manager: rewarded ads with their fallbacks, rewarded
// interstitials, and how each request comes to its one outcome.
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/online/AdsManager.h"
#include "sdk/Services.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"
#include "sdk/ads/SecondaryAdNetwork.h"
#include "sdk/analytics/Analytics.h"

namespace game {

using engine::Log;
using sdk::Services;
using sdk::ads::AdError;
using sdk::ads::RewardedInterstitialAd;
using sdk::ads::SecondaryAdNetwork;
using sdk::ads::ShowResult;
using sdk::analytics::AdAction;
using sdk::analytics::AdType;

namespace {

// The check happens when the outcome arrives, not when the ad was asked for, because the caller
// may go away while the ad plays. Only the caller's own action is dropped; whatever the
// surrounding lambda does next, such as bringing the banner back, still runs.
void runFor(const AdsCaller& caller, const AdsManager::Action& action, const char* what) {
    if (!action) return;
    if (!caller.alive()) {
        Log::Info(std::string("Ads: the caller of this rewarded ad is gone; its ") + what + " is dropped");
        return;
    }
    action();
}

}  // namespace

// Handing out a shared_ptr keeps the ad alive for its user even if a network callback replaces the
// one held in the shared state meanwhile.
std::shared_ptr<sdk::ads::RewardedAd> AdsManager::rewardedAd() const { return shared_->rewardedAd.load(); }

std::shared_ptr<RewardedInterstitialAd> AdsManager::rewardedInterstitialAd() const {
    return shared_->rewardedInterstitialAd.load();
}

bool AdsManager::isRewardEarned() const { return shared_->isRewardEarned.load(); }

// --- Loading -------------------------------------------------------------------------------

void AdsManager::RequestRewardedAd() { RequestRewardedAd(shared_); }

// Works on the shared state alone, so the network's close and failure handlers can start the next
// load without a manager at hand. The ad is stored before it has loaded, so a non-null rewardedAd
// does not mean ready: ShowRewardedAd also asks isLoaded().
void AdsManager::RequestRewardedAd(const std::shared_ptr<Shared>& shared) {
    auto ad = Services::primaryAds().createRewardedAd(shared->rewardedUnit);
    // The shared state owns the ad and the ad owns these handlers, so a strong capture would form
    // a cycle that is never freed. Once the state is gone, the events do nothing.
    std::weak_ptr<Shared> weak = shared;
    ad->onAdFailedToLoad += [weak](const AdError& error) {
        if (auto s = weak.lock()) HandleRewardBasedVideoFailedToLoad(*s, error);
    };
    ad->onUserEarnedReward += [weak](const sdk::ads::Reward&) {
        if (auto s = weak.lock()) HandleRewardBasedVideoRewarded(*s);
    };
    ad->onAdClosed += [weak] {
        if (auto s = weak.lock()) HandleRewardBasedVideoClosed(s);
    };
    ad->onAdFailedToShow += [weak](const AdError& error) {
        if (auto s = weak.lock()) HandleRewardBasedVideoFailedToShow(s, error);
    };
    shared->rewardedAd.store(ad);
    ad->load();
}

void AdsManager::RequestRewardedInterstitial() { RequestRewardedInterstitial(shared_); }

// Unlike rewardedAd, this slot is filled only after a successful load, which is why
// IsRewardedInterstitialAdReady can settle for a null check.
void AdsManager::RequestRewardedInterstitial(const std::shared_ptr<Shared>& shared) {
    std::weak_ptr<Shared> weak = shared;
    Services::primaryAds().loadRewardedInterstitial(
        shared->rewardedInterstitialUnit,
        [weak](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
            if (auto s = weak.lock()) OnRewardedInterstitialLoaded(s, std::move(ad), std::move(error));
        });
}

void AdsManager::OnRewardedInterstitialLoaded(const std::shared_ptr<Shared>& shared,
                                              std::shared_ptr<RewardedInterstitialAd> ad,
                                              std::optional<AdError> error) {
    // An error and a missing ad both count as a failed load. The slot is left as it was.
    if (error || !ad) {
        Log::Info("Ads: a rewarded interstitial did not load: " + (error ? error->message : std::string("no ad")));
        return;
    }
    Log::Info("Rewarded interstitial ad loaded");
    std::weak_ptr<Shared> weak = shared;
    // Serves only as an identity to compare with the held ad and is never dereferenced. Capturing
    // the shared_ptr here would make the ad own itself through its own handlers.
    const RewardedInterstitialAd* self = ad.get();
    ad->onAdFailedToPresent += [weak, self](const AdError&) {
        if (auto s = weak.lock()) OnRewardedInterstitialFailedToPresent(*s, self);
    };
    ad->onAdPresented += [weak, self] {
        if (auto s = weak.lock()) OnRewardedInterstitialPresented(*s, self);
    };
    ad->onAdDismissed += [weak] {
        if (auto s = weak.lock()) OnRewardedInterstitialDismissed(s);
    };
    ad->onAdPaid += [](const sdk::ads::AdValue&) { OnRewardedInterstitialPaid(); };
    // Held only once its handlers are in place: the main thread may show it right away.
    shared->rewardedInterstitialAd.store(std::move(ad));
}

// Only an answer: a rewarded interstitial that failed to load is asked for again by the next
// show that finds none, or after a dismissal.
bool AdsManager::IsRewardedInterstitialAdReady() { return shared_->rewardedInterstitialAd.load() != nullptr; }

// --- Requests ------------------------------------------------------------------------------

AdsManager::RequestId AdsManager::openRewardedRequest() {
    // At most one rewarded request is open at a time. The old one must end before the new
    // callbacks are stored, since both use the same pending fields.
    if (pendingRequest_ != 0) {
        Log::Info("Ads: a new rewarded request ends the one still open with its failure");
        RewardError(pendingRequest_);
    }
    // Each request gets a fresh number and 0 stands for none. If request 4 was replaced by 5, a
    // late event carrying 4 no longer matches and cannot settle 5.
    pendingRequest_ = ++lastRequest_;
    return pendingRequest_;
}

// Every outcome passes through here, which is what limits a request to one. nullopt means the
// request is not the open one; an empty Action inside the optional means it was open but had no
// callback for this outcome. Callers therefore test both. If request 7 ends with a reward, a later
// skip for 7 gets nullopt.
std::optional<AdsManager::Action> AdsManager::endRequest(RequestId request, Outcome outcome) {
    if (request == 0 || request != pendingRequest_) return std::nullopt;
    // The chosen action is moved out and returned, not run here, so all pending state is already
    // cleared when the caller runs it. The callback may then open a new request without having its
    // fields wiped afterwards.
    Action chosen = std::move(outcome == Outcome::Success ? pendingSuccess
                              : outcome == Outcome::Failure ? pendingFail
                                                            : pendingSkip);
    pendingSuccess = pendingFail = pendingSkip = nullptr;
    pendingRequest_ = 0;
    // A request ended some other way must not leave its close action behind. The id check keeps a
    // close action that belongs to a different request.
    if (pendingClosedRequest_ == request) {
        pendingClosed = nullptr;
        pendingClosedRequest_ = 0;
    }
    return chosen;
}

// Tries four sources in order: the first network's rewarded ad, the second network's rewarded
// placement, the first network's interstitial, then the second network's. When one is shown, the
// outcome comes later through its events; when none is available, failCb runs inside this call.
void AdsManager::ShowRewardedAd(Action successCb, Action failCb, Action skipCb, bool isHideLoading, AdsCaller caller) {
    hideBannerView();
    const RequestId request = openRewardedRequest();
    // Only the caller's part depends on the caller being alive, so the banner returns either way.
    // With isHideLoading false, this action leaves the overlay up. The failure and skip actions
    // don't touch the overlay, because RewardError and RewardSkip end it after running them.
    pendingSuccess = [this, successCb = std::move(successCb), isHideLoading, caller] {
        runFor(caller, successCb, "success");
        showBannerView();
        if (isHideLoading) EndLoading();
        lastRewardTime = float(engine::Time::realtimeSinceStartup());
    };
    pendingFail = [this, failCb = std::move(failCb), caller] {
        runFor(caller, failCb, "failure");
        showBannerView();
    };
    pendingSkip = [this, skipCb = std::move(skipCb), caller] {
        runFor(caller, skipCb, "skip");
        showBannerView();
    };
    shared_->isRewardEarned.store(false);

    // Its close grants the reward: the fallbacks earn nothing of their own.
    auto closeGrants = [this, request] {
        // Going through endRequest with the captured id makes a close that comes after the request
        // has ended do nothing.
        if (auto success = endRequest(request, Outcome::Success); success && *success) (*success)();
    };

    SecondaryAdNetwork& secondary = Services::secondaryAds();
    // The held ad may still be loading, hence the isLoaded() test. In the editor this source is
    // passed over and the choice falls to the ones below.
    if (auto ad = shared_->rewardedAd.load(); ad && ad->isLoaded() && !engine::Application::isEditor()) {
        // Stored before show(), because the close and failure handlers take the request id from
        // here and run on the network's thread.
        shared_->rewardedShowing.store(request);
        ad->show();
        StartLoading();
    } else if (secondary.isInitialized() && secondary.isReady(SecondaryAdNetwork::kRewardedPlacement)) {
        // HandleSecondaryRewardedResult takes this id to learn which request the result belongs
        // to, so it has to be in place before show().
        secondaryRewardedShowing_ = request;
        secondary.show(SecondaryAdNetwork::kRewardedPlacement);
        StartLoading();
    } else if (primaryInterstitialForShow()) {
        Log::Info("Ads: no rewarded ad; the first network's interstitial stands in");
        interstitialShowing_->store(request);
        interstitialAd->show();
        StartLoading();
        RequestInterstitial();
        pendingClosed = closeGrants;
        pendingClosedRequest_ = request;
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->primaryLabel,
                                      shared_->interstitialUnit);
    } else if (secondary.isInitialized() && secondary.isReady()) {
        Log::Info("Ads: no rewarded ad; the second network's interstitial stands in");
        secondaryDefaultShowing_ = request;
        secondary.show();
        pendingClosed = closeGrants;
        pendingClosedRequest_ = request;
        StartLoading();
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->secondaryLabel,
                                      shared_->secondaryGameId);
    } else {
        // Uses endRequest directly instead of RewardError: no branch has started the overlay for
        // this request, so there is none to end.
        if (auto fail = endRequest(request, Outcome::Failure); fail && *fail) (*fail)();
        RequestRewardedAd();
        Services::analytics().adEvent(AdAction::FailedShow, AdType::RewardedVideo, shared_->primaryLabel,
                                      shared_->rewardedUnit);
        Log::Info("No video available");
    }
}

// Has no fallbacks: either the held rewarded interstitial is shown or the request fails within
// this call. The banner is not touched here, unlike in ShowRewardedAd.
void AdsManager::ShowRewardedInterstitialAd(Action success, Action fail, Action skip, AdsCaller caller) {
    const RequestId request = openRewardedRequest();
    auto forCaller = [caller](Action action, const char* what) -> Action {
        // An empty callback stays empty, so the later test of the action still sees that there is
        // nothing to run. Wrapped in the lambda, it would look like a real action.
        if (!action) return nullptr;
        return [caller, action = std::move(action), what] { runFor(caller, action, what); };
    };
    pendingSuccess = forCaller(std::move(success), "success");
    pendingFail = forCaller(std::move(fail), "failure");
    pendingSkip = forCaller(std::move(skip), "skip");
    shared_->isRewardEarned.store(false);

    if (auto ad = shared_->rewardedInterstitialAd.load()) {
        StartLoading();
        shared_->rewardedInterstitialShowing.store(request);
        std::weak_ptr<Shared> weak = shared_;
        // The reward handler carries the request id itself, while the dismissal and failure
        // handlers, attached at load time before any request existed, read it from
        // rewardedInterstitialShowing.
        ad->show([weak, request](const sdk::ads::Reward&) {
            if (auto s = weak.lock()) OnRewardedInterstitialEarned(*s, request);
        });
        return;
    }
    if (auto failAction = endRequest(request, Outcome::Failure); failAction && *failAction) (*failAction)();
    RequestRewardedInterstitial();
    Services::analytics().adEvent(AdAction::FailedShow, AdType::RewardedVideo, shared_->primaryLabel,
                                  shared_->rewardedInterstitialUnit);
    Log::Info("No reward full video available");
}

// --- Outcomes ------------------------------------------------------------------------------

void AdsManager::Reward(RequestId request) { Reward(*shared_, request); }

// May be called from the network's thread or the main thread; the success action itself runs only
// through the hand-over to the manager.
void AdsManager::Reward(Shared& shared, RequestId request) {
    // The success waits for the next frame whichever thread told it. Work handed over on the
    // main thread before the frame's hand-over would run in the same frame, so it checks.
    const int64_t toldFrame = engine::MainThread::isMainThread() ? engine::Time::frameCount() : -1;
    handOver(shared, [request, toldFrame](AdsManager& manager) { manager.InvokeRewardSuccess(request, toldFrame); });
    shared.isRewardEarned.store(true);
}

// If the reward was told on the main thread in frame 100 and this runs in frame 100, it queues
// itself again and goes through in a later frame. From another thread toldFrame is -1, which
// matches no frame, so the first run goes through.
void AdsManager::InvokeRewardSuccess(RequestId request, int64_t toldFrame) {
    if (engine::Time::frameCount() == toldFrame) {
        handOver(*shared_, [request, toldFrame](AdsManager& manager) { manager.InvokeRewardSuccess(request, toldFrame); });
        return;
    }
    InvokeRewardSuccess(request);
}

// Does not end the overlay itself, unlike the failure and skip paths: the success action decides
// that.
void AdsManager::InvokeRewardSuccess(RequestId request) {
    auto success = endRequest(request, Outcome::Success);
    if (!success) {
        Log::Info("Ads: a reward for a request that has already ended is dropped");
        return;
    }
    if (*success) (*success)();
}

// A request that has already ended returns before EndLoading, so a late failure cannot take down
// the overlay of a newer request. The action runs before the overlay ends.
void AdsManager::RewardError(RequestId request) {
    auto fail = endRequest(request, Outcome::Failure);
    if (!fail) {
        Log::Info("Ads: a failure for a request that has already ended is dropped");
        return;
    }
    if (*fail) (*fail)();
    EndLoading();
}

// Follows the same order as RewardError, with the skip action.
void AdsManager::RewardSkip(RequestId request) {
    auto skip = endRequest(request, Outcome::Skip);
    if (!skip) {
        Log::Info("Ads: a skip for a request that has already ended is dropped");
        return;
    }
    if (*skip) (*skip)();
    EndLoading();
}

// --- The first network's rewarded ad (its thread) ------------------------------------------

void AdsManager::HandleRewardBasedVideoFailedToLoad(Shared&, const AdError& error) {
    // A load in the background belongs to no request: whatever is open is served elsewhere.
    Log::Info("Fail to load. Try load again");
    Log::Info("Ads: the rewarded ad did not load: " + error.message);
}

// Only notes which request earned the reward. The success is not told until the ad closes, so the
// caller's action does not run while the ad still covers the screen.
void AdsManager::HandleRewardBasedVideoRewarded(Shared& shared) {
    shared.isRewardEarned.store(true);
    shared.rewardedEarned.store(shared.rewardedShowing.load());
}

void AdsManager::HandleRewardBasedVideoClosed(const std::shared_ptr<Shared>& shared) {
    // Exchanging with 0 takes the id and clears it in one step, so a repeated close finds 0 and
    // settles nothing.
    const RequestId request = shared->rewardedShowing.exchange(0);
    // The ids must match, so a mark left by another request does not count. Showing 5 with earned
    // 5 is a reward; showing 5 with earned 4 is a skip.
    const bool earned = request != 0 && shared->rewardedEarned.exchange(0) == request;
    RequestRewardedAd(shared);
    Log::Info("Done reward video. Try load again");
    if (earned) {
        Reward(*shared, request);
        Services::analytics().adEvent(AdAction::Show, AdType::RewardedVideo, shared->primaryLabel,
                                      shared->rewardedUnit);
    } else {
        // The request id can be 0 here; endRequest refuses it and RewardSkip only logs.
        handOver(*shared, [request](AdsManager& manager) { manager.RewardSkip(request); });
    }
}

void AdsManager::HandleRewardBasedVideoFailedToShow(const std::shared_ptr<Shared>& shared, const AdError& error) {
    // Taken before the next load is requested, and cleared so that a close event following this
    // failure has no request to settle.
    const RequestId request = shared->rewardedShowing.exchange(0);
    Log::Warning("Ads: the rewarded ad failed to show: " + error.message);
    RequestRewardedAd(shared);
    handOver(*shared, [request](AdsManager& manager) { manager.RewardError(request); });
}

// --- The first network's rewarded interstitial (its thread) --------------------------------

void AdsManager::OnRewardedInterstitialPresented(Shared& shared, const RewardedInterstitialAd* ad) {
    auto held = shared.rewardedInterstitialAd.load();
    // An ad leaves the slot once it is presented, so it is not offered again. The exchange clears
    // the slot only if it still holds this ad; a replacement stored by a load between the two
    // lines is kept.
    if (held.get() == ad) shared.rewardedInterstitialAd.compare_exchange_strong(held, nullptr);
    Log::Info("Rewarded interstitial ad has presented.");
}

// Empties the slot just as presenting does, then fails the request. No new load is started here;
// the next show finds the slot empty and asks for one.
void AdsManager::OnRewardedInterstitialFailedToPresent(Shared& shared, const RewardedInterstitialAd* ad) {
    auto held = shared.rewardedInterstitialAd.load();
    if (held.get() == ad) shared.rewardedInterstitialAd.compare_exchange_strong(held, nullptr);
    const RequestId request = shared.rewardedInterstitialShowing.exchange(0);
    handOver(shared, [request](AdsManager& manager) { manager.RewardError(request); });
    Log::Info("Rewarded interstitial ad has failed to present.");
}

void AdsManager::OnRewardedInterstitialDismissed(const std::shared_ptr<Shared>& shared) {
    Log::Info("Rewarded interstitial ad has dismissed presentation.");
    RequestRewardedInterstitial(shared);
    Log::Info("Done reward video. Try load again");
    const RequestId request = shared->rewardedInterstitialShowing.exchange(0);
    const bool earned = request != 0 && shared->rewardedInterstitialEarned.exchange(0) == request;
    // Nothing to do for an earned request: OnRewardedInterstitialEarned has already handed over
    // its success. Only a dismissal without a reward becomes a skip.
    if (!earned) handOver(*shared, [request](AdsManager& manager) { manager.RewardSkip(request); });
}

void AdsManager::OnRewardedInterstitialPaid() { Log::Info("Rewarded interstitial ad has received a paid event."); }

void AdsManager::OnRewardedInterstitialEarned(Shared& shared, RequestId request) {
    // Recorded for the dismissal handler, which would otherwise report the same request as
    // skipped.
    shared.rewardedInterstitialEarned.store(request);
    Reward(shared, request);
}

// --- The second network's rewarded placement (main thread) ---------------------------------

void AdsManager::HandleSecondaryRewardedResult(ShowResult result) {
    // Each show yields one outcome: the id is cleared as it is read, so a result with no show
    // behind it carries 0 and is dropped by endRequest.
    const RequestId request = std::exchange(secondaryRewardedShowing_, 0);
    switch (result) {
        case ShowResult::Failed: RewardError(request); break;
        case ShowResult::Skipped:
            Log::Info("The ad was skipped before reaching the end.");
            RewardSkip(request);
            break;
        case ShowResult::Finished:
            Log::Info("The ad was successfully shown.");
            Reward(request);
            Services::analytics().adEvent(AdAction::Show, AdType::RewardedVideo, shared_->secondaryLabel,
                                          shared_->secondaryRewardLabel);
            break;
    }
}

}  // namespace game
