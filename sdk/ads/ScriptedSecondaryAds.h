#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sdk/ads/SecondaryAdNetwork.h"

namespace sdk::ads {

// The second network for tests: it starts at once, its placements are ready when the test
// says so, and each show ends with the next scripted result for its placement (finished when
// none is left). Listeners are told in the frame after, on the main thread, like the real kind.
// A shown placement stays ready until the test says otherwise.
class ScriptedSecondaryAds : public SecondaryAdNetwork {
public:
    ScriptedSecondaryAds() = default;

    void setPlacementReady(std::string_view placement, bool ready);
    void scriptResults(std::string_view placement, std::vector<ShowResult> results);
    void sayError(const std::string& message) { tellError(message); }
    void sayReady(std::string_view placement) { tellReady(placementName(placement)); }

    // Placements shown, in order.
    const std::vector<std::string>& shown() const { return shown_; }

protected:
    void started() override { markInitialized(); }
    void decideShow(const std::string& placement) override;

private:
    std::map<std::string, std::deque<ShowResult>, std::less<>> results_;
    std::map<std::string, bool, std::less<>> keepReady_;
    std::vector<std::string> shown_;
};

}  // namespace sdk::ads
