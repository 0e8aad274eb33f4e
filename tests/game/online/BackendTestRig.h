#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "TestEngine.h"
#include "game/core/GameConstants.h"
#include "game/online/BackendRequest.h"
#include "game/online/GSRestAPI.h"
#include "https/BackendTestServer.h"
#include "sdk/SdkSettings.h"

namespace backend_testing {

// The backend settings the client reads (the built-in placeholders), the host names it
// composes from them, and a local backend answering for those names.
struct BackendRig {
    sdk::BackendSettings settings;
    std::string liveHost = settings.apiKey + ".LIVE." + settings.serviceDomain;
    std::string previewHost = settings.apiKey + ".PREVIEW." + settings.serviceDomain;
    std::string bucketHost = settings.bucketUrl.substr(std::string("https://").size());
    std::string callbackPath = "/callback/" + settings.apiKey + "/SS/" + settings.credentialSecret;
    testing_support::TestEngine test{{.gameContent = false}};
    testing_support::BackendTestServer server{{liveHost, previewHost, bucketHost}};

    BackendRig() {
        game::GameConstants::ResetToDefaults();
        game::GameConstants::CallBackend = 1;
        game::BackendRequest::timeoutSeconds = 15;
    }
    ~BackendRig() {
        server.stop();
        game::GameConstants::ResetToDefaults();
        game::BackendRequest::timeoutSeconds = 15;
    }

    // Frames (of real time too: the server is real) until done() or the time runs out.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            test.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void runFor(std::chrono::milliseconds span) {
        runUntil([] { return false; }, span);
    }
};

}  // namespace backend_testing
