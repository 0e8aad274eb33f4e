/*
 * Settles the first network's loads and shows from settings. A load's outcome is fixed when it is
 * asked and told after its load time; a show goes to the shared display, whose end callback is
 * turned into ad events. Both answers go back through the base class's answerLoad and answerShow,
 * which deliver them on the callback thread. Without a display, shows fail and banners are not
 * tracked, while loads are still answered.
 */
#include "sdk/ads/HousePrimaryAds.h"

#include "engine/core/MainThread.h"
#include "engine/core/Log.h"

namespace sdk::ads {
namespace {

const char* titleOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded ad";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::Banner: return "Banner";
    }
    return "Ad";
}

}  // namespace

HousePrimaryAds::HousePrimaryAds(PrimaryAdSettings settings, std::shared_ptr<HouseAdDisplay> display)
    : settings_(std::move(settings)), display_(std::move(display)) {}

const HouseAdBehaviour& HousePrimaryAds::behaviour(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner: return settings_.banner;
        case AdFormat::Interstitial: return settings_.interstitial;
        case AdFormat::Rewarded: return settings_.rewarded;
        case AdFormat::RewardedInterstitial: return settings_.rewardedInterstitial;
    }
    return settings_.interstitial;
}

void HousePrimaryAds::decideLoad(const std::shared_ptr<AdUnit>& ad, uint32_t ticket) {
    const HouseAdBehaviour& b = behaviour(ad->format());
    std::optional<AdError> error;
    if (!b.fill) error = AdError{b.error};
    answerLoad(ad, ticket, error, b.loadSeconds);
}

void HousePrimaryAds::decideShow(const std::shared_ptr<AdUnit>& ad) {
    const HouseAdBehaviour& b = behaviour(ad->format());
    if (b.showFails || !display_) {
        answerShow(ad, {AdEvent::FailedToShow}, 0, AdError{"The house ad could not be shown"});
        return;
    }
    bool rewarded = ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial;
    FullScreenAdView view{titleOf(ad->format()), settings_.label, rewarded, b.showSeconds, b.showSeconds};
    // The callback holds the network weakly, so a show still up does not keep it alive, and the ad
    // strongly, so a game that dropped its reference still hears the end.
    std::weak_ptr<PrimaryAdNetwork> weak = weak_from_this();
    bool shown = display_->present(view, [weak, ad, rewarded](HouseAdDisplay::End end) {
        auto self = std::static_pointer_cast<HousePrimaryAds>(weak.lock());
        if (!self) return;
        std::vector<AdEvent> events;
        // Earned goes in ahead of Closed in the same answer. A completed rewarded ad gives Earned,
        // Closed; one closed early, or an interstitial, gives only Closed.
        if (rewarded && end == HouseAdDisplay::End::Completed) events.push_back(AdEvent::Earned);
        events.push_back(AdEvent::Closed);
        self->answerShow(ad, std::move(events), 0);
    });
    if (!shown) {
        answerShow(ad, {AdEvent::FailedToShow}, 0, AdError{"Another ad is on screen"});
        return;
    }
    if (ad->format() == AdFormat::RewardedInterstitial) {
        // The value must be stored before the answer is scheduled, because the Paid event reads it
        // later on the callback thread.
        std::static_pointer_cast<RewardedInterstitialAd>(ad)->setPaidValue(AdValue{settings_.paidValueMicros, "USD"});
        answerShow(ad, {AdEvent::Presented, AdEvent::Paid}, 0);
    }
}

void HousePrimaryAds::bannerCreated(const std::shared_ptr<BannerView>& banner) {
    if (!display_) return;
    if (engine::MainThread::isMainThread()) {
        display_->trackBanner(banner, settings_.label);
        return;
    }
    // The display is the main thread's; a banner made elsewhere joins it next frame.
    std::weak_ptr<BannerView> weak = banner;
    // The task captures the display and a copy of the label rather than this, so it can run after
    // the network is gone.
    engine::MainThread::post([display = display_, weak, label = settings_.label] { display->trackBanner(weak, label); });
}

}  // namespace sdk::ads
