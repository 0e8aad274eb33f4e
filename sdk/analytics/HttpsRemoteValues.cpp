/*
 * Fetches the remote values with one https GET and answers done with the parsed values, or with
 * none after logging the reason under a masked address.
 */
#include "sdk/analytics/HttpsRemoteValues.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequest.h"

namespace sdk::analytics {

// The path is left out: a backend's callback address carries its key and secret there.
// The host is masked too: the backend's callback host begins with its key.
std::string HttpsRemoteValues::describe() const {
    std::string shown = engine::urlOrigin(url_);
    for (const std::string& secret : maskedTexts_) {
        // An empty text matches at every position, so the loop below would insert asterisks
        // without end.
        if (secret.empty()) continue;
        // The search resumes behind the three asterisks, so a mask is never searched again: a
        // match at 8 continues at 11.
        for (size_t at = shown.find(secret); at != std::string::npos; at = shown.find(secret, at + 3))
            shown.replace(at, secret.size(), "***");
    }
    return shown;
}

void HttpsRemoteValues::fetch(std::function<void(std::optional<RemoteValues>)> done) {
    if (!engine::text::startsWith(url_, "https://")) {
        engine::Log::Warning("Remote values: '" + describe() + "' is not an https address; they stay unready");
        if (done) done(std::nullopt);
        return;
    }
    auto request = engine::WebRequest::Get(url_);
    // The request gets the secrets from the path as well as the configured texts, because its
    // error text is logged below.
    std::vector<std::string> masked = engine::urlPathSecrets(url_);
    masked.insert(masked.end(), maskedTexts_.begin(), maskedTexts_.end());
    // The handler captures done and the masked address by value, not this, so it reads no member
    // when the answer comes.
    request->setTimeout(timeoutSeconds_)
        .setMaskedTexts(std::move(masked))
        .setMaxResponseBytes(kMaxBytes)
        .setOwner(std::weak_ptr<const void>(alive_))
        .onComplete([done, shown = describe()](engine::WebRequest& r) {
            std::optional<RemoteValues> values;
            if (!r.succeeded()) {
                // Without an error text the status code is the reason, as in "the answer was 404".
                std::string why = r.errorText().empty() ? "the answer was " + std::to_string(r.responseCode()) : r.errorText();
                engine::Log::Warning("Remote values: " + shown + " failed (" + engine::logText(why, 300) + "); they stay unready");
            } else {
                std::string error;
                values = parse(r.text(), error);
                if (!values) engine::Log::Warning("Remote values: " + shown + " sent " + error + "; they stay unready");
            }
            if (done) done(std::move(values));
        });
    request->send();
}

}  // namespace sdk::analytics
