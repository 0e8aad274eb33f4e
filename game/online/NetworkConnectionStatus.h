#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace game {

// A connection check that stands ready: switched on, it probes pingUrl every pingInterval
// seconds of game time and turns isConnected false after errorThreshold probes in a row got
// no answer (any HTTP answer counts as connected); checkNetwork is a one-off probe. Nothing in
// the game switches it on. A probe gives up after pingTimeout seconds, so a host that never
// answers counts as a failure rather than a wait for ever.
class NetworkConnectionStatus : public engine::Component {
public:
    static inline engine::Ref<NetworkConnectionStatus> Instance;
    static inline bool isActive = false;

    bool isConnected = true;
    std::string pingUrl;         // scene setting
    float pingElapsed = 0;       // game seconds since the last probe
    float pingInterval = 5;      // scene setting, game seconds
    int32_t errorCount = 0;      // failed probes in a row
    int32_t errorThreshold = 3;  // scene setting
    float pingTimeout = 10;      // scene setting, seconds a probe waits for an answer

    static void Fields(engine::FieldList<NetworkConnectionStatus>& f) {
        f("pingUrl", &NetworkConnectionStatus::pingUrl)("pingInterval", &NetworkConnectionStatus::pingInterval)(
            "errorThreshold", &NetworkConnectionStatus::errorThreshold)("pingTimeout", &NetworkConnectionStatus::pingTimeout);
    }

    static void setActive(bool active) { isActive = active; }
    // Calls back once, in a later frame, with whether pingUrl answered.
    void checkNetwork(std::function<void(bool)> callback);

    void Start() override;
    void Update() override;

private:
    engine::Routine probe();
};

}  // namespace game
