// The remote configuration's lookups: the service's text for the key the first byte picks (one
// of the 36, or the rest of the input's own first line as a key), loaded into the constants
// and read through each typed lookup. A warning about a value must never carry a control
// character, nor more than 64 characters of the key or the value.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/online/RemoteConfig.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

namespace {

sdk::analytics::ScriptedAnalytics& readyService() {
    static std::shared_ptr<sdk::analytics::ScriptedAnalytics> service = [] {
        auto s = std::make_shared<sdk::analytics::ScriptedAnalytics>();
        sdk::Services::install(s);
        s->becomeReadyOnFrame(0);
        s->onFrameBegin();
        // A warning shows at most 64 characters of the key and of the value, around a
        // sentence of its own.
        engine::Log::AddSink([](engine::LogLevel, std::string_view line) {
            if (line.rfind("RemoteConfig :: ", 0) != 0) return;
            if (engine::text::utf16Length(line) > 64 * 2 + 80) __builtin_trap();
            for (unsigned char c : line)
                if (c < 0x20 || c == 0x7F) __builtin_trap();
        });
        return s;
    }();
    return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::GameConstants;
    using game::RemoteConfig;
    if (size == 0) return 0;
    fuzz::headlessEngine();
    auto& service = readyService();
    const auto keys = GameConstants::RemoteKeys();
    std::string_view rest = fuzz::view(data + 1, size - 1);
    std::string key, value;
    if (data[0] % (keys.size() + 1) < keys.size()) {
        key = keys[data[0] % (keys.size() + 1)].key;
        value = rest;
    } else {
        size_t line = rest.find('\n');
        key = rest.substr(0, line);
        value = line == std::string_view::npos ? "" : rest.substr(line + 1);
    }
    service.setRemoteValues({{key, value}});
    RemoteConfig::LoadNewConfig();
    RemoteConfig::GetRemoteInt(key, 0);
    RemoteConfig::GetRemoteFloat(key, 0);
    RemoteConfig::GetRemoteColor(key, engine::Color::white());
    GameConstants::ResetToDefaults();
    engine::StoredSettings::DeleteKey(key);  // the cache of an invented key would pile up
    return 0;
}
