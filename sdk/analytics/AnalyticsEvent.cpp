/*
 * Renders an event as a JSON line for storage or as a short phrase for people. The kind decides
 * which fields are read, so whatever the other fields hold is ignored, and an optional number
 * appears only when it was set.
 */
#include "sdk/analytics/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace sdk::analytics {

// The final "?" covers a number cast to the enum that matches no case.
const char* toString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

const char* toString(AdAction action) { return action == AdAction::Show ? "show" : "failed show"; }

const char* toString(AdType type) { return type == AdType::Interstitial ? "interstitial" : "rewarded video"; }

// The indent of -1 keeps the dump on one line, and JSON escapes line breaks inside names, so one
// event can never spread over two lines.
std::string AnalyticsEvent::toJson() const {
    // The ordered type keeps keys as inserted. The plain json type sorts them, which would put
    // "action" ahead of "event" in an ad line.
    nlohmann::ordered_json j;
    switch (kind) {
        case Kind::Design:
            j["event"] = "design";
            j["name"] = name;
            // Tests whether a value is present, not whether it is nonzero: a value of 0 is
            // written.
            if (value) j["value"] = *value;
            break;
        case Kind::Progression:
            j["event"] = "progression";
            j["status"] = toString(status);
            j["name"] = name;
            if (score) j["score"] = *score;
            break;
        case Kind::Ad:
            j["event"] = "ad";
            j["action"] = toString(action);
            j["type"] = toString(adType);
            j["network"] = network;
            j["placement"] = placement;
            break;
    }
    // Names come from game data; text that is not UTF-8 is written with replacement marks
    // rather than lose the line.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AnalyticsEvent::describe() const {
    // The optional parts are appended: g++ 12 at -O3 raises a false -Wrestrict on " " + std::string.
    std::string out;
    switch (kind) {
        case Kind::Design:
            out = "design " + name;
            if (value) out.append(" ").append(engine::text::formatFloat(*value, 6));
            return out;
        case Kind::Progression:
            out = std::string("progression ") + toString(status) + " " + name;
            if (score) out.append(" ").append(std::to_string(*score));
            return out;
        case Kind::Ad:
            return std::string("ad ") + toString(action) + " " + toString(adType) + " " + network + " " + placement;
    }
    return "?";
}

}  // namespace sdk::analytics
