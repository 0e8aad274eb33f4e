#include "game/online/BackendRequest.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "sdk/Services.h"

namespace game {

std::string BackendEndpoint::callbackUrl() const {
    return "https://" + apiKey + "." + stage + "." + serviceDomain + "/callback/" + apiKey + "/" + credentialName + "/" +
           credentialSecret;
}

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
    constexpr size_t kLimit = 2000;
    std::string out;
    size_t length = answer.size();
    bool cut = false;
    if (length > kLimit) {
        length = kLimit;
        // Never end inside a UTF-8 sequence.
        while (length > 0 && (static_cast<unsigned char>(answer[length]) & 0xC0) == 0x80) --length;
        cut = true;
    }
    out.reserve(length + 3);
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(answer[i]);
        out.push_back(c < 0x20 || c == 0x7f ? '?' : char(c));
    }
    if (cut) out += "...";
    return out;
}

}  // namespace game
