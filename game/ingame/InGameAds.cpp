#include "game/ingame/InGameAds.h"

#include <utility>

#include "game/online/AdsManager.h"

namespace game {
namespace {

// The ads manager of the run, asked at each call: it lives across scenes but may be missing
// (a scene started on its own), and then nothing is shown.
class AdsManagerLink final : public InGameAds {
public:
    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> result, std::function<void()> closed,
                           AdsCaller caller) override {
        // With no manager only result is called; closed is dropped, as nothing opened that could
        // close.
        if (AdsManager* ads = AdsManager::Instance.get())
            ads->ShowAdsAndLoading(isMain, std::move(result), std::move(closed), caller);
        else if (result) result(false);
    }
    void ShowRewardedAd(std::function<void()> success, std::function<void()> failure, std::function<void()> skip,
                        bool isHideLoading, AdsCaller caller) override {
        if (AdsManager* ads = AdsManager::Instance.get())
            ads->ShowRewardedAd(std::move(success), std::move(failure), std::move(skip), isHideLoading, caller);
        else if (failure) failure();
    }
    void ShowRewardedInterstitialAd(std::function<void()> success, std::function<void()> failure,
                                    std::function<void()> skip, AdsCaller caller) override {
        if (AdsManager* ads = AdsManager::Instance.get())
            ads->ShowRewardedInterstitialAd(std::move(success), std::move(failure), std::move(skip), caller);
        else if (failure) failure();
    }
    bool IsRewardedInterstitialAdReady() override {
        AdsManager* ads = AdsManager::Instance.get();
        return ads && ads->IsRewardedInterstitialAdReady();
    }
    void showBannerView() override {
        if (AdsManager* ads = AdsManager::Instance.get()) ads->showBannerView();
    }
    void hideBannerView() override {
        if (AdsManager* ads = AdsManager::Instance.get()) ads->hideBannerView();
    }
};

}  // namespace

InGameAds* InGameAds::Current() {
    // An empty reference, or a component that does not implement this interface, casts to null and
    // falls through to the link.
    if (auto* standIn = dynamic_cast<InGameAds*>(current.get())) return standIn;
    static AdsManagerLink link;
    return &link;
}

}  // namespace game
