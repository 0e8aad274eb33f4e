#pragma once
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/ads/AdPresenter.h"

namespace engine {
class Text;
}

namespace sdk::ads {

class HouseAdDisplay;

// House ads drawn with the engine's interface: a screen-covering overlay (the kind of ad, the
// network that sent it, the countdown, a hint about the reward and a close button) above
// every canvas of the game, and the banner as a strip at the bottom of the screen, its height
// the banner's pixels, showing the game's own drawn promotion (as a network's house banner would). Both are made the first time they are needed and live across scene
// changes; they block the touches they cover. The close button is reported to the display.
class UiAdPresenter : public AdPresenter {
public:
    static constexpr int kSortingOrder = 32000;

    explicit UiAdPresenter(std::weak_ptr<HouseAdDisplay> display);
    ~UiAdPresenter() override;

    void showFullScreen(const FullScreenAdView& view) override;
    void updateFullScreen(const FullScreenAdView& view) override;
    void hideFullScreen() override;
    void showBanner(const BannerStripView& view) override;
    void hideBanner() override;

    // The overlay's root, none until an ad first shows (tests press its close button).
    engine::GameObject* overlay() const { return overlay_.get(); }
    engine::GameObject* banner() const { return banner_.get(); }

private:
    engine::GameObject* makeOverlay();
    engine::GameObject* makeBanner();
    void fill(const FullScreenAdView& view);

    std::weak_ptr<HouseAdDisplay> display_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> banner_;
    int lastSecondShown_ = -1;
};

}  // namespace sdk::ads
