#include "sdk/analytics/HttpsRemoteValues.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/UrlRedaction.h"
#include "engine/net/WebRequest.h"

namespace sdk::analytics {

std::string HttpsRemoteValues::describe() const { return engine::redactUrl(url_); }

void HttpsRemoteValues::fetch(std::function<void(std::optional<RemoteValues>)> done) {
    if (!engine::text::startsWith(url_, "https://")) {
        engine::Log::Warning("Remote values: '" + describe() + "' is not an https address; they stay unready");
        if (done) done(std::nullopt);
        return;
    }
    auto request = engine::WebRequest::Get(url_);
    request->setTimeout(timeoutSeconds_)
        .setMaxResponseBytes(kMaxBytes)
        .setOwner(std::weak_ptr<const void>(alive_))
        .onComplete([done](engine::WebRequest& r) {
            std::optional<RemoteValues> values;
            if (!r.succeeded()) {
                std::string why = r.errorText().empty() ? "the answer was " + std::to_string(r.responseCode()) : r.errorText();
                engine::Log::Warning("Remote values: " + r.redactedUrl() + " failed (" + why + "); they stay unready");
            } else {
                std::string error;
                values = parse(r.text(), error);
                if (!values) engine::Log::Warning("Remote values: " + r.redactedUrl() + " sent " + error + "; they stay unready");
            }
            if (done) done(std::move(values));
        });
    request->send();
}

}  // namespace sdk::analytics
