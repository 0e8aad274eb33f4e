/*
 * Runs one full-screen ad and the banner strip from frame ticks. present starts the countdown,
 * onFrameBegin brings it down, and finish ends it from there or from pressClose, telling the
 * caller through its callback. updateBanner picks the banner anew each frame and calls the
 * presenter only on a change. The state is kept without a presenter too, so one set later can take
 * over what is up.
 */
#include "sdk/ads/HouseAdDisplay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace sdk::ads {

HouseAdDisplay::HouseAdDisplay(std::shared_ptr<AdPresenter> presenter) : presenter_(std::move(presenter)) {}

void HouseAdDisplay::setPresenter(std::shared_ptr<AdPresenter> presenter) {
    if (presenter_ && current_) presenter_->hideFullScreen();
    if (presenter_ && bannerShown_) presenter_->hideBanner();
    presenter_ = std::move(presenter);
    // Forgetting the strip makes updateBanner see a wanted banner as a change and draw it on the
    // new presenter.
    bannerShown_.reset();
    if (presenter_ && current_) presenter_->showFullScreen(current_->view);
    updateBanner();
}

bool HouseAdDisplay::present(FullScreenAdView view, std::function<void(End)> ended) {
    if (current_) {
        engine::Log::Warning("Ads: '" + view.title + "' of " + view.networkLabel + " cannot show while '" +
                             current_->view.title + "' is on screen");
        return false;
    }
    // A negative duration becomes 0, so the ad completes at the next onFrameBegin.
    view.duration = std::max(0.0, view.duration);
    view.secondsLeft = view.duration;
    current_ = Showing{view, engine::Time::realtimeSinceStartup(), std::move(ended)};
    engine::Log::Info("Ads: showing " + view.title + " of " + view.networkLabel);
    if (presenter_) presenter_->showFullScreen(view);
    return true;
}

std::optional<FullScreenAdView> HouseAdDisplay::fullScreen() const {
    if (!current_) return std::nullopt;
    return current_->view;
}

void HouseAdDisplay::pressClose() {
    if (!current_) return;
    // Judged by the countdown as of the last frame: a 5 s ad with 2 s left is ClosedEarly.
    finish(current_->view.secondsLeft <= 0 ? End::Completed : End::ClosedEarly);
}

void HouseAdDisplay::finish(End end) {
    // The ad is taken out and hidden before its callback runs, so the callback can present another
    // ad without it being refused or hidden.
    auto showing = std::move(*current_);
    current_.reset();
    engine::Log::Info("Ads: " + showing.view.title + " of " + showing.view.networkLabel +
                      (end == End::Completed ? " ran to its end" : " was closed early"));
    if (presenter_) presenter_->hideFullScreen();
    if (showing.ended) showing.ended(end);
}

void HouseAdDisplay::trackBanner(std::weak_ptr<BannerView> banner, std::string networkLabel) {
    banners_.push_back({std::move(banner), std::move(networkLabel)});
}

void HouseAdDisplay::onFrameBegin() {
    if (current_) {
        double elapsed = engine::Time::realtimeSinceStartup() - current_->startedAt;
        current_->view.secondsLeft = std::max(0.0, current_->view.duration - elapsed);
        // A 5 s ad after 4.9999995 s has 5e-7 s left, which counts as done.
        if (current_->view.secondsLeft <= 1e-6) finish(End::Completed);  // frame times are sums of small steps
        else if (presenter_) presenter_->updateFullScreen(current_->view);
    }
    updateBanner();
}

void HouseAdDisplay::updateBanner() {
    // Pruning comes first because wanted will point into banners_, which must not shift after
    // that.
    std::erase_if(banners_, [](const TrackedBanner& b) { return b.banner.expired(); });
    // Compared by which banner and what size, not by its texts: a label is copied into a view
    // only when the strip changes, never once a frame (a settings file may hold a long one).
    const TrackedBanner* wanted = nullptr;
    std::shared_ptr<BannerView> wantedBanner;
    for (auto& tracked : banners_) {
        auto banner = tracked.banner.lock();
        if (banner && banner->isOnScreen()) {
            wanted = &tracked;
            // The first tracked banner on screen wins; the shared pointer keeps it alive while its
            // size and position are read.
            wantedBanner = std::move(banner);
            break;
        }
    }
    const AdSize size = wantedBanner ? AdSize{wantedBanner->getWidthInPixels(), wantedBanner->getHeightInPixels()} : AdSize{};
    const AdPosition position = wantedBanner ? wantedBanner->position() : AdPosition::Bottom;
    // When neither owner orders before the other they are the same banner; two empty pointers
    // match as well.
    const bool sameBanner = !shownBanner_.owner_before(wantedBanner) && !wantedBanner.owner_before(shownBanner_);
    bool same = bool(wanted) == bannerShown_.has_value() &&
                (!wanted || (sameBanner && size == bannerShown_->size && position == bannerShown_->position));
    if (same) return;
    shownBanner_ = wantedBanner;
    if (wanted) bannerShown_ = BannerStripView{wanted->label, size, position};
    else bannerShown_.reset();
    if (!presenter_) return;
    if (bannerShown_) presenter_->showBanner(*bannerShown_);
    else presenter_->hideBanner();
}

void HouseAdDisplay::onShutdown() {
    if (current_ && presenter_) presenter_->hideFullScreen();
    current_.reset();  // the networks are going away with the engine; nobody is told
    banners_.clear();
    shownBanner_.reset();
}

}  // namespace sdk::ads
