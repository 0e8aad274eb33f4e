/*
 * Composes the banner-list request, sorts out which answers hold a list, and passes the request to
 * the GSRestAPI client, creating one if none is alive. The caller's callback gets the parsed list,
 * or none when the request fails or its answer means nothing or cannot be read.
 */
#include "game/online/GSHelper.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/online/BackendRequest.h"
#include "game/online/GSRestAPI.h"

namespace game {

nlohmann::ordered_json GSHelper::GetRequestBaseData() { return nlohmann::ordered_json::object(); }

std::string GSHelper::BannerRequestBody(nlohmann::ordered_json body, const std::string& gameId, const std::string& adsId) {
    body["get_banner_ads"] = true;
    body["gameId"] = gameId;
    body["adsId"] = adsId;
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool GSHelper::MeansNothing(std::string_view answer) {
    // The phrase counts anywhere in the text, but the empty object must match exactly: "{ }" with
    // a space goes on to the parser and comes back as a result whose list is unset.
    return answer.empty() || answer.find("No have function") != std::string_view::npos || answer == "{}";
}

std::optional<BannerDataList> GSHelper::ReadBannerAnswer(std::string_view answer) {
    if (MeansNothing(answer)) return std::nullopt;
    std::string error;
    auto list = BannerDataList::Parse(answer, error);
    if (!list) engine::Log::Error("Banner list unreadable: " + error);
    return list;
}

void GSHelper::RQGetAdsData(const std::string& gameId, const std::string& adsId, BannerListCallback callback) {
    if (GameConstants::CallBackend <= 0) return;
    std::string body = BannerRequestBody(gameId, adsId);

    GSRestAPI* client = GSRestAPI::instance.get();
    if (!client || client->isDestroyed()) {
        // The client is made here and asked at once, so the one banner request of the run is
        // not lost for want of a client standing in a scene.
        engine::GameObject* object = engine::GameObject::Create("GSRestAPI");
        client = object ? object->AddComponent<GSRestAPI>() : nullptr;
        if (!client) {
            if (callback) callback(std::nullopt);
            return;
        }
    }
    // The client is shared and outlives a single request, so the switch is applied on each call
    // and not just at creation.
    client->useBackup = GameConstants::UseBackupServer > 0;
    // Either the success or the failure lambda may need the callback, so both share it through one
    // pointer; moving it into one would leave the other without it.
    auto shared = std::make_shared<BannerListCallback>(std::move(callback));
    client->GetRequest(
        std::move(body),
        [gameId, adsId, shared](const std::string& answer) {
            engine::Log::Info("Banner + " + engine::logText(gameId) + " - " + engine::logText(adsId) + " : " +
                              BackendRequest::ForLog(answer));
            auto list = ReadBannerAnswer(answer);
            if (*shared) (*shared)(std::move(list));
        },
        [shared] {
            if (*shared) (*shared)(std::nullopt);
        },
        "ads_master.json");
}

}  // namespace game
