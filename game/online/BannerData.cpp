/*
 * Turns a backend answer into banners and a banner back into JSON, both driven by one table that
 * pairs each member name with the field holding it. Parsing is all or nothing: the first entry or
 * member of the wrong shape rejects the whole answer and leaves the reason in error.
 */
#include "game/online/BannerData.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Field = std::optional<std::string> BannerData::*;
struct Member {
    const char* name;
    Field field;
};
// Both directions walk this table, so a field added to BannerData is neither parsed nor logged
// until it has a row here.
constexpr Member kMembers[] = {
    {"gameId", &BannerData::gameId}, {"adsId", &BannerData::adsId}, {"url", &BannerData::url},
    {"imageUrl", &BannerData::imageUrl}, {"bgUrl", &BannerData::bgUrl}, {"text", &BannerData::text},
    {"week", &BannerData::week},
};

}  // namespace

std::string BannerData::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Member& m : kMembers)
        if (const auto& value = this->*m.field) out[m.name] = *value;
    // Backend text may hold invalid UTF-8; a log line is no reason to throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<BannerDataList> BannerDataList::Parse(std::string_view text, std::string& error) {
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    BannerDataList result;
    if (!root.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto list = root.find("list");
    // An object without "list", or with it null, is a valid answer whose list stays unset.
    // {"list": []} differs: it gives a list that is set and empty.
    if (list == root.end() || list->is_null()) return result;
    if (!list->is_array()) {
        error = "\"list\" is not an array";
        return std::nullopt;
    }
    std::vector<BannerData> banners;
    banners.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            error = "entry " + std::to_string(i) + " of \"list\" is not an object";
            return std::nullopt;
        }
        BannerData banner;
        for (const Member& m : kMembers) {
            auto member = entry.find(m.name);
            // An absent or null member leaves the field without a value, while {"url": ""} sets it
            // to an empty string.
            if (member == entry.end() || member->is_null()) continue;
            if (!member->is_string()) {
                error = std::string("\"") + m.name + "\" of entry " + std::to_string(i) + " is not a string";
                return std::nullopt;
            }
            banner.*m.field = member->get<std::string>();
        }
        banners.push_back(std::move(banner));
    }
    result.list = std::move(banners);
    return result;
}

}  // namespace game
