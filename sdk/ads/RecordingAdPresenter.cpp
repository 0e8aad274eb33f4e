/*
 * Stores the latest views and a text log of calls instead of drawing, so a run can be checked
 * afterwards.
 */
#include "sdk/ads/RecordingAdPresenter.h"

#include "engine/core/Text.h"

namespace sdk::ads {

void RecordingAdPresenter::showFullScreen(const FullScreenAdView& view) {
    fullScreen = view;
    calls.push_back("show " + view.title + " " + view.networkLabel + " " + engine::text::formatFloat(view.duration, 2));
}

void RecordingAdPresenter::updateFullScreen(const FullScreenAdView& view) {
    fullScreen = view;
    ++updates;
}

void RecordingAdPresenter::hideFullScreen() {
    // Emptying the optional is what marks the screen as free; the log still tells what had been
    // shown.
    fullScreen.reset();
    calls.push_back("hide");
}

void RecordingAdPresenter::showBanner(const BannerStripView& view) {
    banner = view;
    calls.push_back("banner " + view.networkLabel + " " + std::to_string(view.size.width) + "x" +
                    std::to_string(view.size.height));
}

void RecordingAdPresenter::hideBanner() {
    banner.reset();
    calls.push_back("banner hidden");
}

}  // namespace sdk::ads
