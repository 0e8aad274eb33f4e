/*
 * Reads typed words into the argument types a console command can take, and supplies the wording
 * for usage and error lines. Each parse answers nullopt for text it can't read, which lets the
 * caller build the message from the kind.
 */
#include "sdk/console/CommandArgument.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Text.h"

namespace sdk::console {

std::optional<int> CommandArgument<int>::parse(std::string_view text) {
    auto v = engine::text::parseInt(text);
    if (!v) return std::nullopt;
    return int(*v);
}

std::optional<float> CommandArgument<float>::parse(std::string_view text) {
    auto v = engine::text::parseFloat(text);
    // Infinity and NaN are refused even if the text parses, so a command receives only finite
    // numbers.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> CommandArgument<bool>::parse(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values,
    // which bytes above 0x7F can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "true" || lower == "1" || lower == "on" || lower == "yes") return true;
    if (lower == "false" || lower == "0" || lower == "off" || lower == "no") return false;
    return std::nullopt;
}

const char* usageName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Int: return "int";
        case ArgumentKind::Float: return "float";
        case ArgumentKind::String: return "text";
        case ArgumentKind::Bool: return "true/false";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

const char* expectation(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Int: return "a whole number";
        case ArgumentKind::Float: return "a number";
        case ArgumentKind::String: return "a text";
        case ArgumentKind::Bool: return "true or false";
    }
    return "?";
}

}  // namespace sdk::console
