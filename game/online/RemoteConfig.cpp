/*
 * Brings remotely set values into the game's constants and answers typed questions about single
 * keys. Both ways go through GetRemoteString, which picks the source of the text: the editor
 * table, the analytics service or the stored copy of an earlier run. The parsers of GameConstants
 * then decide whether the text fits its type, and a text that does not fit is logged and changes
 * nothing. Awake loads at once with what is at hand, and Update loads again when the service
 * reports ready, raising onConfigLoaded after each load.
 */
#include "game/online/RemoteConfig.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/UrlRedaction.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

using Type = GameConstants::RemoteValueType;

// Counted in UTF-16 units. A longer key is only logged as an error; the lookup still goes on with
// it.
constexpr size_t kMaxKeyLength = 12;
constexpr size_t kShownValueLength = 64;

// A remote text as a log line may show it: its addresses redacted, escaped, at most 64 bytes.
std::string shown(std::string_view text) { return engine::logText(engine::redactUrlsInText(text), kShownValueLength); }

const char* kindOf(Type type) {
    switch (type) {
        case Type::Int: return "a whole number";
        case Type::Float: return "a number";
        case Type::Color: return "a colour";
    }
    return "a value";
}

void rejected(std::string_view key, std::string_view text, Type type) {
    engine::Log::Warning("RemoteConfig :: " + shown(key) + " = '" + shown(text) + "' is not " + kindOf(type) +
                         "; the value stays as it is");
}

// The number's shortest text that reads back the same, in the fixed culture.
void loggedFloat(std::string_view key, float value) {
    // The longest shortest-form float, such as -1.1754944e-38, fits well within 32 characters.
    // to_chars writes no terminating zero, so the string is built from the two ends.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    engine::Log::Info(shown(key) + " = " + std::string(buf, end));
}

}  // namespace

void RemoteConfig::Awake() {
    if (Instance && Instance.get() != this) {
        // A copy woken by a scene load would otherwise run its frame before the end of frame
        // removes it, and load and raise a second time.
        setEnabled(false);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    LoadNewConfig();
    onConfigLoaded.invoke();
}

void RemoteConfig::Update() {
    // isLoaded is set only here, so this load happens once, even when the service was ready in
    // Awake.
    if (isLoaded || !sdk::Services::analytics().isRemoteConfigsReady()) return;
    isLoaded = true;
    LoadNewConfig();
    onConfigLoaded.invoke();
}

void RemoteConfig::LoadNewConfig() {
    for (const auto& entry : GameConstants::RemoteKeys()) {
        std::string text = GetRemoteString(entry.key);
        // Empty stands for "no value", not for a bad one, so it is passed over without a warning.
        if (text.empty()) continue;
        if (!GameConstants::ApplyRemoteValue(entry.key, text)) {
            rejected(entry.key, text, entry.type);
            continue;
        }
        // The text is parsed a second time only to log the number; ApplyRemoteValue has already
        // stored it.
        if (entry.type == Type::Float)
            if (auto value = GameConstants::ParseRemoteFloat(text)) loggedFloat(entry.key, *value);
    }
}

std::string RemoteConfig::GetRemoteString(std::string_view key) {
    if (engine::text::utf16Length(key) > kMaxKeyLength) engine::Log::Error("ERROR : KEY IS NOT ALLOW THAN 12");
    // In the editor a listed key ends the lookup here, so its text is neither read from nor
    // written to the stored settings: OBOXT gives "2.5".
    if (engine::Application::isEditor())
        for (size_t i = 0; i < editorKeys.size(); ++i)
            if (editorKeys[i] == key) return std::string(editorValues[i]);
    std::string cached = engine::StoredSettings::GetString(key, "");
    auto& analytics = sdk::Services::analytics();
    if (!analytics.isRemoteConfigsReady()) return cached;
    // The last text the service gave, as it gave it: what the next run starts from.
    std::string value = analytics.getRemoteConfigsValueAsString(key, "");
    // An empty answer is stored too and replaces the older copy, so a value withdrawn from the
    // service does not come back in the next run.
    engine::StoredSettings::SetString(key, value);
    return value;
}

// Unlike LoadNewConfig this touches no constant: the caller's default stands in for both an empty
// text and one that does not parse, and only the latter is warned about.
int RemoteConfig::GetRemoteInt(std::string_view key, int defaultValue) {
    std::string text = GetRemoteString(key);
    if (text.empty()) return defaultValue;
    auto value = GameConstants::ParseRemoteInt(text);
    if (!value) {
        rejected(key, text, Type::Int);
        return defaultValue;
    }
    return *value;
}

float RemoteConfig::GetRemoteFloat(std::string_view key, float defaultValue) {
    std::string text = GetRemoteString(key);
    if (text.empty()) return defaultValue;
    auto value = GameConstants::ParseRemoteFloat(text);
    if (!value) {
        rejected(key, text, Type::Float);
        return defaultValue;
    }
    loggedFloat(key, *value);
    return *value;
}

engine::Color RemoteConfig::GetRemoteColor(std::string_view key, engine::Color defaultValue) {
    std::string text = GetRemoteString(key);
    if (text.empty()) return defaultValue;
    auto value = GameConstants::ParseRemoteColor(text);
    if (!value) {
        rejected(key, text, Type::Color);
        return defaultValue;
    }
    return *value;
}

}  // namespace game
