// The loading overlay around full-screen ads: the same two calls every screen makes.
#include "game/online/AdsManager.h"
#include "game/ui/AlphaLoading.h"

namespace game {

void AdsManager::StartLoading() {
    if (loadingOverlay.start) return loadingOverlay.start();
    AlphaLoading::Instance()->StartLoading();
}

void AdsManager::EndLoading() {
    if (loadingOverlay.end) return loadingOverlay.end();
    AlphaLoading::Instance()->EndLoading();
}

}  // namespace game
