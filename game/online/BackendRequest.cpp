/*
 * Builds backend addresses from the settings, sends one request to them and prepares backend text
 * for the log. A caller makes its credentials once, takes an endpoint for a stage from them and
 * passes it to the routine, which suspends until the answer or an error arrives and then calls
 * back. The same key and secret that form the address are masked in the request and in logged
 * text.
 */
#include "game/online/BackendRequest.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequest.h"
#include "sdk/Services.h"

namespace game {

std::string BackendEndpoint::callbackUrl() const {
    return "https://" + apiKey + "." + stage + "." + serviceDomain + "/callback/" + apiKey + "/" + credentialName + "/" +
           credentialSecret;
}

// credentialName is not read from the settings and keeps its default.
BackendCredentials::BackendCredentials() {
    const sdk::BackendSettings& settings = sdk::Services::settings().backend;
    apiKey = settings.apiKey;
    credentialSecret = settings.credentialSecret;
    bucketUrl = settings.bucketUrl;
    serviceDomain_ = settings.serviceDomain;
}

BackendEndpoint BackendCredentials::endpoint(const char* stage) const {
    return {stage, apiKey, credentialName, credentialSecret, bucketUrl, serviceDomain_};
}

engine::Routine BackendRequest::SendRequestRoutine(BackendEndpoint endpoint, bool useBackup, std::string json,
                                                   std::function<void(const std::string&)> successCallback,
                                                   std::function<void()> failCallback, std::string backupObject,
                                                   engine::Component* owner) {
    std::shared_ptr<engine::WebRequest> uwr = engine::WebRequest::Post(endpoint.callbackUrl());
    // Replaces the POST before anything is sent. Without an object name the backup flag has no
    // effect and the POST goes out.
    if (useBackup && !backupObject.empty()) uwr = engine::WebRequest::Get(endpoint.bucketUrl + "/" + backupObject);
    uwr->setBody(std::move(json))
        .setHeader("Content-Type", "application/json;charset=utf-8")
        .setTimeout(timeoutSeconds)
        .setMaxResponseBytes(kMaxAnswerBytes)
        .setMaskedTexts({endpoint.apiKey, endpoint.credentialSecret});
    if (owner) uwr->setOwner(engine::Ref<engine::Object>(owner->gameObject()));
    uwr->send();
    co_await uwr;

    if (uwr->error() != engine::WebError::None) {
        engine::Log::Warning("Error While Sending: " + uwr->errorText());
        if (failCallback) failCallback();
        co_return;
    }
    if (successCallback) successCallback(uwr->text());
}

std::string BackendRequest::ForLog(std::string_view answer) {
    // The addresses an answer carries may hold tokens and passwords, and an answer that echoes
    // the request may quote the key and the secret themselves.
    std::string shown = engine::redactUrlsInText(answer);
    const sdk::BackendSettings& settings = sdk::Services::settings().backend;
    for (const std::string& secret : {settings.apiKey, settings.credentialSecret}) {
        // An empty string is found at every position, so the loop below would keep inserting masks
        // without end.
        if (secret.empty()) continue;
        // The search resumes after the three characters of the mask, so replaced text is not
        // scanned again.
        for (size_t at = shown.find(secret); at != std::string::npos; at = shown.find(secret, at + 3))
            shown.replace(at, secret.size(), "***");
    }
    // Cutting comes last: a secret lying across the cut would otherwise lose its end and no longer
    // match.
    return engine::logText(shown, kLoggedAnswerLength);
}

}  // namespace game
