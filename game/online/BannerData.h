#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One cross-promotion banner as the backend lists it. Every field is optional: a member the
// answer left out, or sent as null, has no value.
struct BannerData {
    std::optional<std::string> gameId;
    std::optional<std::string> adsId;
    std::optional<std::string> url;
    std::optional<std::string> imageUrl;
    std::optional<std::string> bgUrl;
    std::optional<std::string> text;
    std::optional<std::string> week;

    // The compact object of the members that have a value, in field order (for log lines).
    std::string ToJson() const;
    bool operator==(const BannerData&) const = default;
};

struct BannerDataList {
    std::optional<std::vector<BannerData>> list;

    // Reads a backend answer. Members are matched by name and others ignored. Text that is not
    // JSON, or JSON of another shape ("list" not an array, an entry not an object, a member
    // neither a string nor null), gives none and says why in error; nothing throws.
    static std::optional<BannerDataList> Parse(std::string_view text, std::string& error);
};

}  // namespace game
