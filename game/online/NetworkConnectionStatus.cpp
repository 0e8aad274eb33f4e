#include "game/online/NetworkConnectionStatus.h"

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Time.h"

namespace game {
namespace {

std::shared_ptr<engine::WebRequest> ping(const std::string& url, float timeout) {
    auto request = engine::WebRequest::Get(url);
    request->setTimeout(timeout > 0 ? timeout : 10);
    return request;
}

}  // namespace

void NetworkConnectionStatus::Start() { Instance = this; }

void NetworkConnectionStatus::Update() {
    if (!isActive) return;
    pingElapsed += engine::Time::deltaTime();
    if (pingElapsed > pingInterval) {
        // Probes are not queued behind each other: a slow one overlaps the next.
        StartRoutine(probe());
        pingElapsed = 0;
    }
}

engine::Routine NetworkConnectionStatus::probe() {
    auto request = ping(pingUrl, pingTimeout);
    request->setOwner(engine::Ref<engine::Object>(this));
    request->send();
    co_await request;
    if (request->error() != engine::WebError::None) ++errorCount;
    else errorCount = 0;
    if (errorCount < errorThreshold) {
        isConnected = true;
    } else {
        isConnected = false;
        engine::Log::Info("CHECKED NETWORK ERROR :: PING URL " + engine::redactUrl(pingUrl));
    }
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
    // Not a routine of this component: the caller hears back even when the component is
    // switched off or goes away meanwhile.
    ping(pingUrl, pingTimeout)
        ->onComplete([callback = std::move(callback)](engine::WebRequest& r) {
            if (callback) callback(r.error() == engine::WebError::None);
        })
        .send();
}

}  // namespace game
