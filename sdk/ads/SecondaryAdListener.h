#pragma once
#include <string>

namespace sdk::ads {

// How a show of the second network ended.
enum class ShowResult { Failed, Skipped, Finished };

const char* toString(ShowResult result);

// What the second network tells the game, always on the main thread. A listener that is also
// a scene object or component is never called once it has been destroyed.
class SecondaryAdListener {
public:
    virtual ~SecondaryAdListener() = default;
    virtual void onAdsReady(const std::string& /*placement*/) {}
    virtual void onAdsError(const std::string& /*message*/) {}
    virtual void onAdsStart(const std::string& /*placement*/) {}
    virtual void onAdsFinish(const std::string& placement, ShowResult result) = 0;
};

}  // namespace sdk::ads
