#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

// Where a backend request goes: the callback endpoint of one stage, or the backup bucket.
struct BackendEndpoint {
    std::string stage;  // "LIVE" or "PREVIEW"
    std::string apiKey;
    std::string credentialName;
    std::string credentialSecret;
    std::string bucketUrl;
    std::string serviceDomain;

    // "https://" key "." stage "." domain "/callback/" key "/" name "/" secret.
    std::string callbackUrl() const;
};

// The endpoint settings a backend caller carries, read from the backend settings when it is
// made: the client and the forced-update notice each own a copy, so neither holds the secrets
// anywhere but where the settings put them.
struct BackendCredentials {
    std::string apiKey;
    std::string credentialName = "SS";
    std::string credentialSecret;
    std::string bucketUrl;

    BackendCredentials();
    BackendEndpoint endpoint(const char* stage) const;

private:
    std::string serviceDomain_;
};

// The one request routine of the backend client and of the forced-update notice. The first
// step runs when it is started (inside the caller's call): a POST of json to the callback
// endpoint or, with useBackup and a backupObject, a GET of the bucket object, the body and the
// JSON content type on both. Then exactly one callback: failCallback (after the warning
// "Error While Sending: " + error) when no answer came, successCallback with the body of any
// answer, whatever its status. Nothing when owner goes first.
//
// The key and the secret never reach a log line: the request masks them in its own lines and
// errors, and nothing here prints the URL. A stalled or oversized answer ends on the failure
// path, so the caller always hears back.
struct BackendRequest {
    // With no limit a stalled backend would leave the caller waiting for ever. Tests shorten it.
    static inline double timeoutSeconds = 15;
    static constexpr size_t kMaxAnswerBytes = 1024 * 1024;

    static engine::Routine SendRequestRoutine(BackendEndpoint endpoint, bool useBackup, std::string json,
                                              std::function<void(const std::string&)> successCallback,
                                              std::function<void()> failCallback, std::string backupObject,
                                              engine::Component* owner);

    static constexpr size_t kLoggedAnswerLength = 2000;
    // A backend text (an answer, a banner) as a log line may show it: the addresses in it
    // redacted, the backend's key and secret masked, escaped and cut (engine::logText).
    static std::string ForLog(std::string_view answer);
};

}  // namespace game
