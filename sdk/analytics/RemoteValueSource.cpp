/*
 * Turns the text of a JSON object into the flat key-to-text map that remote values are passed
 * around as.
 */
#include "sdk/analytics/RemoteValueSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"

namespace sdk::analytics {

std::optional<RemoteValues> RemoteValueSource::parse(std::string_view json, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded document, so it must
    // be tested before anything else.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object of values";
        return std::nullopt;
    }
    RemoteValues values;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) values[key] = value.dump();
        else
            engine::Log::Warning("Remote values: '" + engine::logText(engine::redactUrlsInText(key)) +
                                 "' is not a text or a number; skipped");
    }
    return values;
}

}  // namespace sdk::analytics
