/*
 * Turns the settings file and the command-line overrides into one SdkSettings. load reads the
 * file's text and parse makes a JSON tree of it; applyOverride then writes each override into that
 * tree, so an override beats the file and passes the same checks. Finally a Reader copies values
 * from the tree into a struct that starts out with the defaults. Bad input is logged and skipped,
 * so parse returns usable settings whatever the text holds.
 */
#include "sdk/SdkSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {
namespace {

using nlohmann::json;

// Reads one value at a dotted path into a field when it is there and of the right kind.
class Reader {
public:
    // Only a reference to root is kept, so the tree must outlive the Reader. origin names the
    // source of the settings in warnings.
    Reader(const json& root, std::string origin) : root_(root), origin_(std::move(origin)) {}

    // Longer than any label, id, address or path of these settings can sensibly be (a path
    // may take PATH_MAX); more is cut, on a whole character, so that no screen or log line
    // ever carries megabytes of it.
    static constexpr size_t kMaxTextBytes = 4096;

    void text(const char* path, std::string& field) {
        if (auto* v = find(path)) {
            if (!v->is_string()) return wrong(path, "a text");
            const auto& value = v->get_ref<const std::string&>();
            if (value.size() <= kMaxTextBytes) {
                field = value;
                return;
            }
            // value[end] is the first byte left out. If it is a UTF-8 continuation byte (binary
            // 10xxxxxx) the cut would split a character, so end moves back to that character's
            // first byte. For a three-byte character that starts at byte 4095, end goes from 4096
            // to 4095 and the whole character is dropped.
            size_t end = kMaxTextBytes;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
            field = value.substr(0, end);
            engine::Log::Warning("SDK settings (" + origin_ + "): '" + path + "' is " + std::to_string(value.size()) +
                                 " bytes long; only its first " + std::to_string(end) + " are kept");
        }
    }
    // Only JSON true and false count: a 1 or a quoted "true" is reported and leaves the field
    // alone.
    void flag(const char* path, bool& field) {
        if (auto* v = find(path)) {
            if (v->is_boolean()) field = v->get<bool>();
            else wrong(path, "true or false");
        }
    }
    void seconds(const char* path, double& field) {
        if (auto* v = find(path)) {
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0) field = v->get<double>();
            else wrong(path, "a number of seconds, 0 or more");
        }
    }
    // A time limit: 0 would mean none at all.
    void limit(const char* path, double& field) {
        if (auto* v = find(path)) {
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() > 0) field = v->get<double>();
            else wrong(path, "a number of seconds above 0");
        }
    }
    // No isfinite check is needed here: the upper bound shuts out infinity, and a NaN fails both
    // comparisons.
    void ratio(const char* path, double& field) {
        if (auto* v = find(path)) {
            if (v->is_number() && v->get<double>() > 0 && v->get<double>() <= 1) field = v->get<double>();
            else wrong(path, "a number above 0, at most 1");
        }
    }
    // The value must be written as an integer: 5 is taken, while 5.0 is a floating-point number to
    // the JSON parser and is refused.
    void micros(const char* path, int64_t& field) {
        if (auto* v = find(path)) {
            if (v->is_number_integer() && v->get<int64_t>() >= 0) field = v->get<int64_t>();
            else wrong(path, "a whole number, 0 or more");
        }
    }
    // Reads the fields of one ad behaviour under a common prefix: "ads.primary.banner" gives
    // "ads.primary.banner.fill" and so on. Each joined string lives until its call returns, which
    // is as long as the pointer from c_str() is needed.
    void behaviour(const std::string& prefix, ads::HouseAdBehaviour& b) {
        flag((prefix + ".fill").c_str(), b.fill);
        text((prefix + ".error").c_str(), b.error);
        seconds((prefix + ".loadSeconds").c_str(), b.loadSeconds);
        seconds((prefix + ".showSeconds").c_str(), b.showSeconds);
        flag((prefix + ".showFails").c_str(), b.showFails);
    }

private:
    // Follows the path one key at a time from the root. For "ads.primary.label" it enters "ads",
    // then "primary", and returns the node at "label", where no further dot follows. The pointer
    // leads into the tree and is not a copy.
    const json* find(const std::string& path) const {
        const json* node = &root_;
        size_t start = 0;
        while (start <= path.size()) {
            size_t dot = path.find('.', start);
            std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // A plain value in the middle of a path counts as an absent setting: the default stays
            // and no warning is logged.
            if (!node->is_object()) return nullptr;
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
            if (dot == std::string::npos) return node;
            start = dot + 1;
        }
        return nullptr;
    }
    // Names the path and the expected kind but leaves out the value, since some of these settings
    // are secrets. The callers have not touched the field at this point, which is why the default
    // stays.
    void wrong(const std::string& path, const char* expected) {
        engine::Log::Warning("SDK settings (" + origin_ + "): '" + path + "' must be " + expected + "; the default stays");
    }

    const json& root_;
    std::string origin_;
};

// "a.b.c=value": the value is JSON when it reads as JSON (numbers, true/false, quoted
// texts), else the plain text.
bool applyOverride(json& root, const std::string& item) {
    // The first '=' divides the item, so the value may contain others: "a.b=x=y" sets "a.b" to
    // "x=y".
    size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    std::string path = item.substr(0, eq);
    // Checked whole before anything changes: a path with an empty step must leave the settings
    // as they were, not turn the setting it was meant for into an empty object.
    if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) return false;
    std::string raw = item.substr(eq + 1);
    // With exceptions turned off, text that is not JSON comes back as discarded and is kept as it
    // was typed. Digits alone become a number, which text() refuses, so a text made of digits has
    // to carry JSON quotes. An object or array is stored as plain text, so an override sets one
    // value and not a whole group.
    json value = json::parse(raw, nullptr, false);
    if (value.is_discarded() || value.is_object() || value.is_array()) value = raw;
    json* node = &root;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (key.empty()) return false;
        // Missing steps are created on the way down: operator[] adds a null for a new key, and the
        // next turn makes it an object. "a.b.c=1" on an empty root thus gives {"a":{"b":{"c":1}}}.
        // A plain value standing in the middle of the path is replaced in the same way.
        if (!node->is_object()) *node = json::object();
        if (dot == std::string::npos) {
            (*node)[key] = value;
            return true;
        }
        node = &(*node)[key];
        start = dot + 1;
    }
}

}  // namespace

SdkSettings SdkSettings::parse(std::string_view text, const std::vector<std::string>& overrides, std::string_view origin) {
    json root = json::object();
    // load passes an empty text when it finds no settings file, so that case goes without a
    // warning.
    if (!text.empty()) {
        root = json::parse(text, nullptr, false);
        // An array or a bare value is valid JSON but has no keys to look up, so it is rejected as
        // well. The empty object that replaces it still takes the overrides.
        if (root.is_discarded() || !root.is_object()) {
            engine::Log::Warning("SDK settings (" + std::string(origin) + ") are not a JSON object; the defaults are used");
            root = json::object();
        }
    }
    for (auto& item : overrides) {
        if (applyOverride(root, item)) continue;
        // The value may be a secret: the line names the path alone, or nothing when there is
        // no '=' to tell the path from the value.
        size_t eq = item.find('=');
        if (eq == std::string::npos)
            engine::Log::Warning("SDK settings: an override with no '=' is not of the form path=value; it is ignored");
        else
            engine::Log::Warning("SDK settings: the override of '" + engine::logText(std::string_view(item).substr(0, eq)) +
                                 "' is not of the form path=value; it is ignored");
    }

    // Holds the defaults from the member initializers; the reads below write a field only when a
    // value of the right kind is found.
    SdkSettings s;
    Reader r(root, std::string(origin));
    auto& p = s.primary;
    r.text("ads.primary.label", p.label);
    r.text("ads.primary.bannerAdUnitId", p.bannerAdUnitId);
    r.text("ads.primary.interstitialAdUnitId", p.interstitialAdUnitId);
    r.text("ads.primary.rewardedAdUnitId", p.rewardedAdUnitId);
    r.text("ads.primary.rewardedInterstitialAdUnitId", p.rewardedInterstitialAdUnitId);
    r.seconds("ads.primary.initSeconds", p.initSeconds);
    r.ratio("ads.primary.bannerHeightRatio", p.bannerHeightRatio);
    r.micros("ads.primary.paidValueMicros", p.paidValueMicros);
    r.behaviour("ads.primary.banner", p.banner);
    r.behaviour("ads.primary.interstitial", p.interstitial);
    r.behaviour("ads.primary.rewarded", p.rewarded);
    r.behaviour("ads.primary.rewardedInterstitial", p.rewardedInterstitial);

    auto& q = s.secondary;
    r.text("ads.secondary.label", q.label);
    r.text("ads.secondary.gameId", q.gameId);
    r.text("ads.secondary.rewardPlacementLabel", q.rewardPlacementLabel);
    r.seconds("ads.secondary.initSeconds", q.initSeconds);
    r.behaviour("ads.secondary.default", q.defaultPlacement);
    r.behaviour("ads.secondary.rewardedVideo", q.rewardedVideo);

    r.text("analytics.eventsFile", s.analytics.eventsFile);
    r.text("analytics.remoteValuesFile", s.analytics.remoteValuesFile);
    r.text("analytics.remoteValuesUrl", s.analytics.remoteValuesUrl);
    // Read with limit and not seconds, so a 0 is refused and the default of 15 stays.
    r.limit("analytics.remoteValuesTimeoutSeconds", s.analytics.remoteValuesTimeoutSeconds);

    r.text("backend.apiKey", s.backend.apiKey);
    r.text("backend.credentialSecret", s.backend.credentialSecret);
    r.text("backend.serviceDomain", s.backend.serviceDomain);
    r.text("backend.bucketUrl", s.backend.bucketUrl);
    return s;
}

SdkSettings SdkSettings::load(const std::filesystem::path& dataFolder, const std::vector<std::string>& overrides) {
    auto file = dataFolder / kFileName;
    std::string text;
    std::error_code ec;
    // The error_code form does not throw. A file that is missing or cannot be examined leaves text
    // empty, and the overrides then apply to the defaults.
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    // The file's path becomes the origin, so a warning shows which file it is about.
    return parse(text, overrides, file.string());
}

}  // namespace sdk
