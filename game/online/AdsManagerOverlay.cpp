// The loading overlay around full-screen ads.
#include "engine/core/Log.h"
#include "game/online/AdsManager.h"

namespace game {

void AdsManager::StartLoading() {
    if (loadingOverlay.start) return loadingOverlay.start();
    engine::Log::Info("Ads: loading overlay starts");
}

void AdsManager::EndLoading() {
    if (loadingOverlay.end) return loadingOverlay.end();
    engine::Log::Info("Ads: loading overlay ends");
}

}  // namespace game
