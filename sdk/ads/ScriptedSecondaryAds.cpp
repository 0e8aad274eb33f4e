/*
 * Plays back scripted show results, one for each show, and logs the placements shown.
 */
#include "sdk/ads/ScriptedSecondaryAds.h"

namespace sdk::ads {

void ScriptedSecondaryAds::setPlacementReady(std::string_view placement, bool ready) {
    std::string name = placementName(placement);
    keepReady_[name] = ready;
    setReady(name, ready);
}

void ScriptedSecondaryAds::scriptResults(std::string_view placement, std::vector<ShowResult> results) {
    results_[placementName(placement)].assign(results.begin(), results.end());
}

void ScriptedSecondaryAds::decideShow(const std::string& placement) {
    shown_.push_back(placement);
    ShowResult result = ShowResult::Finished;
    auto& queue = results_[placement];
    if (!queue.empty()) {
        result = queue.front();
        queue.pop_front();
    }
    // Restores the readiness the test last set; a placement it never set gets a new false entry
    // from the map and is not ready.
    setReady(placement, keepReady_[placement]);
    if (result != ShowResult::Failed) tellStart(placement);
    tellFinish(placement, result);
}

}  // namespace sdk::ads
