#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The remote configuration: writes the remote values into GameConstants when it wakes (from
// the copies an earlier run cached in stored settings, or from the analytics service when it
// is ready already) and once more in the first frame the service has its values ready, and
// announces each load. The first instance lives for the whole run; a copy placed in a later
// scene removes its own object.
//
// Remote values come from outside: one that does not read as its key's type leaves the field
// as it is, with a warning naming the key.
class RemoteConfig : public engine::Component {
public:
    using ConfigLoadedHandler = engine::Event<>;

    static inline engine::Ref<RemoteConfig> Instance;
    bool isLoaded = false;
    // Raised right after each load has written the values (the story-week order among them).
    // One list for the class: the level model may subscribe before the first instance wakes,
    // and a later copy can neither add its own handlers nor drop the first one's.
    static inline ConfigLoadedHandler onConfigLoaded;

    // Consulted instead of the cache and the service in development builds only.
    static constexpr std::array<std::string_view, 1> editorKeys{"OBOXT"};
    static constexpr std::array<std::string_view, 1> editorValues{"2.5"};

    void Awake() override;
    void Update() override;

    // Every remote key, in the constants' order, through the parser of its type; an empty or
    // unusable value leaves its field as it is.
    static void LoadNewConfig();

    // The current text of a key: the service's once it is ready (cached under the key's own
    // name as it comes), else the cached text of an earlier run, "" without one.
    static std::string GetRemoteString(std::string_view key);
    static int GetRemoteInt(std::string_view key, int defaultValue);
    static float GetRemoteFloat(std::string_view key, float defaultValue);
    static engine::Color GetRemoteColor(std::string_view key, engine::Color defaultValue);

};

}  // namespace game
