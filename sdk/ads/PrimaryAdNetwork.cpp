#include "sdk/ads/PrimaryAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MainThread.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace sdk::ads {

PrimaryAdNetwork::~PrimaryAdNetwork() { callbacks_.stop(); }

void PrimaryAdNetwork::initialize(std::function<void()> onComplete) {
    engine::Log::Info("Ads: starting the first network");
    std::weak_ptr<PrimaryAdNetwork> weak = weak_from_this();
    callbacks_.schedule(initSeconds(), [weak, onComplete = std::move(onComplete)] {
        auto self = weak.lock();
        if (!self) return;
        self->initialized_.store(true);
        if (onComplete) onComplete();
    });
}

void PrimaryAdNetwork::setAppVolume(float volume) {
    volume_.store(std::clamp(volume, 0.0f, 1.0f));
}

AdSize PrimaryAdNetwork::adaptiveBannerSize(int widthPixels) const {
    int width = std::max(0, widthPixels);
    return AdSize{width, int(std::lround(width * bannerHeightRatio()))};
}

void PrimaryAdNetwork::setScreenWidth(int pixels) { screenWidth_.store(std::max(0, pixels)); }

std::shared_ptr<BannerView> PrimaryAdNetwork::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(unitId, size, position, weak_from_this());
    bannerCreated(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> PrimaryAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(unitId, weak_from_this());
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::createRewardedAd(const std::string& unitId) {
    return std::make_shared<RewardedAd>(unitId, weak_from_this());
}

void PrimaryAdNetwork::loadRewardedInterstitial(const std::string& unitId, RewardedInterstitialAd::LoadCallback done) {
    auto ad = std::make_shared<RewardedInterstitialAd>(unitId, weak_from_this(), std::move(done));
    ad->load();
}

void PrimaryAdNetwork::executeInUpdate(std::function<void()> action) { engine::MainThread::post(std::move(action)); }

void PrimaryAdNetwork::requestLoad(std::shared_ptr<AdUnit> ad, uint32_t ticket) { decideLoad(ad, ticket); }

void PrimaryAdNetwork::requestShow(std::shared_ptr<AdUnit> ad) {
    if (engine::MainThread::isMainThread()) {
        decideShow(ad);
        return;
    }
    // Screens are the main thread's; a show asked elsewhere waits for the next frame.
    std::weak_ptr<PrimaryAdNetwork> weak = weak_from_this();
    engine::MainThread::post([weak, ad] {
        if (auto self = weak.lock()) self->decideShow(ad);
    });
}

void PrimaryAdNetwork::answerLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket, std::optional<AdError> error,
                                  double delaySeconds) {
    // A rewarded interstitial is the game's only once it has loaded, so the network holds it
    // until then; other kinds are the game's from the start, and one it dropped hears nothing.
    std::shared_ptr<AdUnit> held = ad->format() == AdFormat::RewardedInterstitial ? ad : nullptr;
    std::weak_ptr<AdUnit> weak = ad;
    callbacks_.schedule(delaySeconds, [weak, held, ticket, error = std::move(error)] {
        if (auto unit = weak.lock()) unit->answerLoad(ticket, error);
    });
}

void PrimaryAdNetwork::answerShow(const std::shared_ptr<AdUnit>& ad, std::vector<AdEvent> events, double delaySeconds,
                                  AdError error) {
    // The ad object is held until its answer is told: a game that dropped its reference to
    // an ad on screen still hears it close.
    callbacks_.schedule(delaySeconds, [ad, events = std::move(events), error = std::move(error)] {
        ad->answerShow(events, error);
    });
}

void PrimaryAdNetwork::onFrameBegin() {
    callbacks_.setNow(engine::Time::realtimeSinceStartup());
    screenWidth_.store(engine::Screen::width());  // the window may have been resized
}

void PrimaryAdNetwork::onFrameEnd() { callbacks_.deliverDue(engine::Time::realtimeSinceStartup()); }

void PrimaryAdNetwork::onShutdown() { callbacks_.stop(); }

}  // namespace sdk::ads
