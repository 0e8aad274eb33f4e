/*
 * Drives banners and interstitials over two ad networks and turns their answers into callbacks on
 * the main thread. Awake fills shared_ from the settings, Start calls Init, and the first
 * network's ready callback leads to OnAdsInitialized, which asks for the first ads. An
 * interstitial passes the gate in ShowInterstitial, takes a request number, tries the networks in
 * the chosen order and ends in OnInterstitialClosed. First-network handlers that need the manager
 * reach it through handOver, while the second network reports through onAdsFinish. The request
 * number decides whether a close still belongs to the waiting pendingClosed.
 */
#include "game/online/AdsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/core/PlayStats.h"
#include "game/online/BannerArea.h"
#include "sdk/Services.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "sdk/ads/SecondaryAdNetwork.h"
#include "sdk/analytics/Analytics.h"

namespace game {

using engine::Log;
using sdk::Services;
using sdk::ads::PrimaryAdNetwork;
using sdk::ads::SecondaryAdNetwork;
using sdk::analytics::AdAction;
using sdk::analytics::AdType;

namespace {

float now() { return float(engine::Time::realtimeSinceStartup()); }

}  // namespace

// The owner reference is copied now but resolved only when the queued function runs, so a manager
// destroyed in between is noticed and fn is dropped.
void AdsManager::handOver(const Shared& shared, std::function<void(AdsManager&)> fn) {
    PrimaryAdNetwork::executeInUpdate([owner = shared.owner, fn = std::move(fn)] {
        if (AdsManager* manager = owner.get()) fn(*manager);
        else Log::Info("Ads: an answer of the network came after the ads manager was gone; dropped");
    });
}

// --- Set-up --------------------------------------------------------------------------------

void AdsManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;

    // The network's thread reads its own copies: the settings may be replaced under it.
    const sdk::SdkSettings& settings = Services::settings();
    // Filled before Start calls Init, because the callbacks registered there read these fields.
    shared_->owner = this;
    shared_->primaryLabel = settings.primary.label;
    shared_->secondaryLabel = settings.secondary.label;
    shared_->secondaryGameId = settings.secondary.gameId;
    shared_->secondaryRewardLabel = settings.secondary.rewardPlacementLabel;
    shared_->bannerUnit = settings.primary.bannerAdUnitId;
    shared_->interstitialUnit = settings.primary.interstitialAdUnitId;
    shared_->rewardedUnit = settings.primary.rewardedAdUnitId;
    shared_->rewardedInterstitialUnit = settings.primary.rewardedInterstitialAdUnitId;
}

void AdsManager::Start() {
    // A duplicate rejected by Awake must not start the networks a second time should its Start
    // still run.
    if (Instance.get() != this) return;
    Init();
}

void AdsManager::OnDestroy() {
    // listening_ is set only in Init, so a duplicate that never got there has no listener to
    // remove.
    if (listening_) Services::secondaryAds().removeListener(this);
    listening_ = false;
}

void AdsManager::Init() {
    // Stored "remove_ads" counts from here: a banner or a secondary interstitial must not slip
    // in before the first network has started.
    isAdsRemoved = isAdsRemoved || GameHub::isRemoveAds();
    if (isAdsRemoved && bannerView) {
        bannerView->hide();
        BannerArea::bannerRatio = 0;
    }

    // The callback holds only a weak pointer, so it does not keep the shared state alive, and an
    // answer after the manager's end finds nothing to lock.
    std::weak_ptr<Shared> weak = shared_;
    PrimaryAdNetwork& primary = Services::primaryAds();
    primary.initialize([weak] {
        if (auto shared = weak.lock()) OnPrimaryNetworkInitialized(shared);
    });
    primary.setAppVolume(0.5f);
    SecondaryAdNetwork& secondary = Services::secondaryAds();
    secondary.initialize(shared_->secondaryGameId, GameConstants::IsTestMode);
    secondary.addListener(this);
    listening_ = true;
}

void AdsManager::OnPrimaryNetworkInitialized(const std::shared_ptr<Shared>& shared) {
    handOver(*shared, [](AdsManager& manager) { manager.OnAdsInitialized(); });
}

void AdsManager::OnAdsInitialized() {
    adsReady_ = true;
    isAdsRemoved = isAdsRemoved || GameHub::isRemoveAds();
    if (isAdsRemoved) {
        // With ads removed, the rewarded ad is the only one asked for here; requestPrimaryAds
        // would return at once.
        RequestRewardedAd();
        return;
    }
    showBannerView();
    requestPrimaryAds();
}

void AdsManager::requestPrimaryAds() {
    if (isAdsRemoved) return;
    RequestInterstitial();
    RequestRewardedAd();
    RequestRewardedInterstitial();
}

void AdsManager::RemoveAdsSuccess() {
    isAdsRemoved = true;
    if (bannerView) bannerView->hide();
}

bool AdsManager::isPrimaryInterstitialReady() const { return interstitialAd && interstitialAd->isLoaded(); }

// --- Banner --------------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    // While a banner object is held, no second one is created; showBannerView reuses it.
    if (isAdsRemoved || bannerView) return;
    PrimaryAdNetwork& primary = Services::primaryAds();
    bannerView = primary.createBanner(shared_->bannerUnit, primary.fullWidthAdaptiveBannerSize(),
                                      sdk::ads::AdPosition::Bottom);
    std::weak_ptr<Shared> weak = shared_;
    bannerView->onBannerAdLoaded += [weak] {
        // The wanted state is the main thread's; the banner ends in the last one asked for.
        if (auto shared = weak.lock()) handOver(*shared, [](AdsManager& manager) { manager.OnBannerLoaded(); });
    };
    bannerView->onBannerAdLoadFailed += [](const sdk::ads::AdError& error) {
        Log::Warning("Fail to load banner " + error.message);
    };
    bannerView->loadAd();
}

void AdsManager::showBannerView() {
    Log::Info("showBannerView");
    // Set before the checks below, so that a banner still loading is shown by OnBannerLoaded when
    // it arrives.
    isBannerWanted = true;
    if (!bannerView) {
        RequestBanner();
        return;
    }
    if (isAdsRemoved) return;  // wanted again once ads come back, never shown meanwhile
    bannerView->show();
    const int width = bannerView->getWidthInPixels();
    const int height = bannerView->getHeightInPixels();
    Log::Info("Banner size " + std::to_string(width) + "x" + std::to_string(height));
    // The guard avoids dividing by a zero width; a banner of 1080 by 162 pixels gives a ratio of
    // 0.15.
    if (width > 0) BannerArea::bannerRatio = float(height) / float(width);
}

void AdsManager::hideBannerView() {
    Log::Info("Hide banner view");
    if (bannerView) {
        bannerView->hide();
        BannerArea::bannerRatio = 0;
    }
    // Cleared even when no banner exists yet, so one that finishes loading later is hidden by
    // OnBannerLoaded.
    isBannerWanted = false;
}

void AdsManager::OnBannerLoaded() {
    if (!bannerView) return;
    if (isBannerWanted) showBannerView();
    else hideBannerView();
}

// --- Interstitials -------------------------------------------------------------------------

bool AdsManager::CanShowInterstitial(bool isMain) const {
    // All three tests must pass. With a gap of 60 and the last ad at second 100, second 159 is
    // refused and second 160 goes on to the next test. Since lastRewardTime starts at 0, the first
    // five seconds of real time are refused too.
    const float time = now();
    const float last = isMain ? lastInterstitialTimeMain : lastInterstitialTimeOther;
    const float gap = float(isMain ? GameConstants::InterstitialGapMain : GameConstants::InterstitialGapOther);
    if (time - last < gap) return false;
    if (time - lastRewardTime < 5.0f) return false;
    return PlayStats::GetSongPlayCount() >= GameConstants::SongsBeforeInterstitial;
}

void AdsManager::ShowAdsAndLoading(bool isMain, std::function<void(bool)> cb, Action cbClose, AdsCaller caller) {
    // The overlay and banner steps sit outside the caller check, so they run even when the caller
    // has gone; only cb depends on it.
    auto shown = [this, cb = std::move(cb), caller](bool flag) {
        if (flag) {
            StartLoading();
            hideBannerView();
        }
        if (!cb) return;
        if (caller.alive()) cb(flag);
        else Log::Info("Ads: the caller of this interstitial is gone; its callback is dropped");
    };
    // OnInterstitialClosed ends the overlay before running this, so only the banner has to be
    // brought back. When no ad starts, this is never run, and the banner was not hidden either.
    auto closed = [this, cbClose = std::move(cbClose), caller] {
        showBannerView();
        if (!cbClose) return;
        if (caller.alive()) cbClose();
        else Log::Info("Ads: the caller of this interstitial is gone; its close callback is dropped");
    };
    ShowInterstitial(isMain, std::move(shown), std::move(closed));
}

void AdsManager::ShowInterstitial(bool isMain, std::function<void(bool)> shown, Action closed) {
    // A refused request gets shown(false) only: no number is taken, closed is dropped, and an
    // action already waiting in pendingClosed stays untouched.
    if (isAdsRemoved || !CanShowInterstitial(isMain)) {
        if (shown) shown(false);
        return;
    }
    // A rewarded request waiting for its fallback's close would lose its outcome here.
    if (pendingRequest_ != 0 && pendingClosedRequest_ == pendingRequest_) {
        Log::Info("Ads: an interstitial ends the rewarded request still waiting for its fallback");
        RewardError(pendingRequest_);
    }
    // Counting starts at 1, which leaves 0 free to mean that there is no request.
    const RequestId request = ++lastRequest_;
    // Stored before either network is asked to show, so the close finds its action however soon it
    // comes.
    pendingClosed = std::move(closed);
    pendingClosedRequest_ = request;

    bool secondaryFirst = false;
    if (isShowByRate) {
        const int draw = engine::Random::Range(0, 100);
        // At a rate of 50, a draw of 49 tries the second network first and a draw of 50 the first.
        // While isShowByRate is on, isSecondaryFirst is not consulted.
        secondaryFirst = draw < secondaryRate;
        Log::Info("ShowInterstitial by rate: drew " + std::to_string(draw) + " against " + std::to_string(secondaryRate) +
                  (secondaryFirst ? ", second network first" : ", first network first"));
    } else if (isSecondaryFirst) {
        secondaryFirst = true;
        Log::Info("ShowInterstitial: second network first");
    } else {
        Log::Info("ShowInterstitial: first network first");
    }
    // Wrapping an empty callback lets the functions below call shown without testing it.
    auto safeShown = [shown = std::move(shown)](bool flag) {
        if (shown) shown(flag);
    };
    if (secondaryFirst) ShowInterstitialSecondaryFirst(safeShown, request);
    else ShowInterstitialPrimaryFirst(safeShown, request);

    // Counts requests that passed the gate, including those for which neither network had an ad.
    if (!isMain) Services::analytics().designEvent("Ads:ShowAds:NotMain", 1);
}

bool AdsManager::showSecondaryInterstitial(RequestId request) {
    SecondaryAdNetwork& secondary = Services::secondaryAds();
    // Returning false before anything is recorded lets the calling function go on to the other
    // network.
    if (!secondary.isInitialized() || !secondary.isReady()) return false;
    Log::Info("Ads: showing the second network's interstitial");
    // Recorded before show(), because onAdsFinish takes the number from here to match the close
    // with its request.
    secondaryDefaultShowing_ = request;
    secondary.show();
    return true;
}

bool AdsManager::showPrimaryInterstitial(RequestId request) {
    if (!primaryInterstitialForShow()) return false;
    Log::Info("Ads: showing the first network's interstitial");
    // The ad's handlers read this number, perhaps on the network's thread. It must be stored
    // before show(), and before RequestInterstitial below replaces interstitialShowing_ with a
    // fresh one for the next ad.
    interstitialShowing_->store(request);
    interstitialAd->show();
    RequestInterstitial();  // the next one loads while this one is on screen
    return true;
}

// Each network is tried at most once, and the analytics event names the one that really showed.
// ShowInterstitialPrimaryFirst is the same with the order reversed.
void AdsManager::ShowInterstitialSecondaryFirst(const std::function<void(bool)>& shown, RequestId request) {
    if (showSecondaryInterstitial(request)) {
        shown(true);
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->secondaryLabel,
                                      shared_->secondaryGameId);
    } else if (showPrimaryInterstitial(request)) {
        shown(true);
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->primaryLabel,
                                      shared_->interstitialUnit);
    } else {
        failInterstitialShow(shown, request);
    }
}

void AdsManager::ShowInterstitialPrimaryFirst(const std::function<void(bool)>& shown, RequestId request) {
    if (showPrimaryInterstitial(request)) {
        shown(true);
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->primaryLabel,
                                      shared_->interstitialUnit);
    } else if (showSecondaryInterstitial(request)) {
        shown(true);
        Services::analytics().adEvent(AdAction::Show, AdType::Interstitial, shared_->secondaryLabel,
                                      shared_->secondaryGameId);
    } else {
        failInterstitialShow(shown, request);
    }
}

void AdsManager::failInterstitialShow(const std::function<void(bool)>& shown, RequestId request) {
    Log::Info("Ads: neither network has an interstitial ready");
    shown(false);
    // The shown callback may itself have asked for another ad, so the pending close is cleared
    // only if it still carries this request's number.
    if (pendingClosedRequest_ == request) {
        pendingClosed = nullptr;
        pendingClosedRequest_ = 0;
    }
    Services::analytics().adEvent(AdAction::FailedShow, AdType::Interstitial, shared_->primaryLabel,
                                  shared_->interstitialUnit);
    // With its action cleared, this call only ends the overlay and restarts both gaps, so a failed
    // attempt also delays the next interstitial.
    OnInterstitialClosed(request, false);
}

// A failed load is not asked again here: a show that finds none loaded goes to the other
// network or fails, and the next interstitial is asked for when one is shown.
bool AdsManager::primaryInterstitialForShow() { return isPrimaryInterstitialReady(); }

void AdsManager::RequestInterstitial() {
    if (isAdsRemoved) return;  // ads removed: an interstitial already held may still serve a reward
    interstitialAd = Services::primaryAds().createInterstitial(shared_->interstitialUnit);
    // Each ad gets its own atomic, shared with its handlers, so a new ad cannot overwrite the
    // number of one still on screen.
    interstitialShowing_ = std::make_shared<std::atomic<RequestId>>(0);
    std::weak_ptr<Shared> weak = shared_;
    // OnInterstitialAdClosed: the close, or a show that never reached the screen, is the main
    // thread's to finish. The ad keeps its own note of the request it was shown for, since the
    // manager moves on to the next interstitial as soon as this one is up.
    auto finish = [weak, showing = interstitialShowing_](bool failed) {
        auto shared = weak.lock();
        if (!shared) return;
        // Taking the number also resets it. For an ad shown as request 7, the first event hands
        // over 7 and any repeat hands over 0, which matches no pending close.
        const RequestId request = showing->exchange(0);
        handOver(*shared, [request, failed](AdsManager& manager) { manager.OnInterstitialClosed(request, failed); });
    };
    interstitialAd->onAdClosed += [finish] { finish(false); };
    interstitialAd->onAdFailedToShow += [finish](const sdk::ads::AdError& error) {
        Log::Warning("Ads: the first network's interstitial failed to show: " + error.message);
        finish(true);
    };
    interstitialAd->onAdFailedToLoad += [](const sdk::ads::AdError& error) {
        Log::Info("Ads: the first network's interstitial did not load: " + error.message);
    };
    // Loading starts only after the handlers are attached, so none of its events can be missed.
    interstitialAd->load();
}

void AdsManager::OnInterstitialClosed(RequestId request, bool failedToShow) {
    // These two steps run for every close, even an outdated one: the overlay must not stay up, and
    // both gaps restart from any full-screen ad, so a main ad also holds back the other kind.
    EndLoading();
    lastInterstitialTimeMain = lastInterstitialTimeOther = now();
    if (!pendingClosed) return;
    // If request 5 closes while pendingClosed waits for request 6, the action stays in place for
    // 6.
    if (request == 0 || request != pendingClosedRequest_) {
        Log::Info("Ads: the close of an ad shown for an earlier request; its follow-up is not run");
        return;
    }
    // The action is moved out and the fields cleared before it runs, so it can start another ad
    // without having the new pending close wiped afterwards.
    Action closed = std::move(pendingClosed);
    pendingClosed = nullptr;
    pendingClosedRequest_ = 0;
    // A rewarded request's fallback that never reached the screen earned nothing.
    if (failedToShow && request == pendingRequest_) {
        // endRequest may give back nothing or an empty action, hence both tests. The return keeps
        // closed from running as well. An ordinary interstitial that failed to show does not match
        // pendingRequest_, so its closed still runs and restores what the show had hidden.
        if (auto fail = endRequest(request, Outcome::Failure); fail && *fail) (*fail)();
        return;
    }
    closed();
}

void AdsManager::onAdsFinish(const std::string& placement, sdk::ads::ShowResult result) {
    // The rewarded placement has its own handling of results; every other placement name is
    // treated as the default one.
    if (placement == SecondaryAdNetwork::kRewardedPlacement) {
        HandleSecondaryRewardedResult(result);
        return;
    }
    // Any finish of the default placement is its close, a failed one too: standing in for a
    // rewarded ad, it grants the reward whatever the result.
    const RequestId request = std::exchange(secondaryDefaultShowing_, 0);
    OnInterstitialClosed(request, false);
}

}  // namespace game
