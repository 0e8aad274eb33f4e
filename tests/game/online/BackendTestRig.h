#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TestEngine.h"
#include "engine/app/Platform.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "game/online/BackendRequest.h"
#include "game/online/GSRestAPI.h"
#include "https/BackendTestServer.h"
#include "sdk/SdkSettings.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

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

// What a tap on a promotion leaves behind: the links opened and the analytics events sent.
struct ClickRecorder {
    std::shared_ptr<sdk::analytics::ScriptedAnalytics> analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    std::vector<std::string> opened;

    ClickRecorder() {
        sdk::Services::install(analytics);
        engine::Platform::SetOpenerForTests([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    ~ClickRecorder() { engine::Platform::SetOpenerForTests(nullptr); }
};

// Answers no banner reader may take for a list, whichever asked: each gives nothing and a line
// saying what was wrong (the last one ends on the failure path).
struct BadAnswer {
    const char* name;
    int status;
    std::string body;
};
inline std::vector<BadAnswer> badAnswers() {
    return {
        {"malformed", 200, "{\"list\":[{"},
        {"html 500", 500, "<html>oops</html>"},
        {"list a number", 200, R"({"list":3})"},
        {"entry a string", 200, R"({"list":["x"]})"},
        {"member of the wrong type", 200, R"({"list":[{"gameId":7}]})"},
        {"over the cap", 200, std::string(game::BackendRequest::kMaxAnswerBytes + 1, 'x')},
    };
}

// A PNG of one grey, as the backend's bucket would serve a picture.
inline std::string png(int width, int height) {
    auto bytes = engine::Texture(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 200)).EncodePng();
    return {bytes.begin(), bytes.end()};
}

}  // namespace backend_testing
