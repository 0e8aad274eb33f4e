#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Singleton.h"
#include "game/online/BannerData.h"

namespace game {

// Builds the backend's request bodies and reads its answers.
class GSHelper : public Singleton<GSHelper> {
public:
    using BannerListCallback = std::function<void(std::optional<BannerDataList>)>;

    // The start of every request body: an empty object whose members keep their order.
    static nlohmann::ordered_json GetRequestBaseData();
    // The banner-list body on a start of a body, printed compactly; text that is not UTF-8 is
    // replaced, never thrown. The forced-update notice builds its body here too.
    static std::string BannerRequestBody(nlohmann::ordered_json body, const std::string& gameId, const std::string& adsId);
    static std::string BannerRequestBody(const std::string& gameId, const std::string& adsId) {
        return BannerRequestBody(GetRequestBaseData(), gameId, adsId);
    }
    // An answer that means "nothing": "", one holding "No have function", or exactly "{}".
    static bool MeansNothing(std::string_view answer);
    // The list in an answer, or none (an error logged when the answer is neither nothing nor a list).
    static std::optional<BannerDataList> ReadBannerAnswer(std::string_view answer);

    // Asks for the banner list of a game; callback once with the list or none, in a later
    // frame. While the backend switch is off nothing is sent and nothing called.
    void RQGetAdsData(const std::string& gameId, const std::string& adsId, BannerListCallback callback);
};

}  // namespace game
