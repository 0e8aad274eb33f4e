#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/RemoteValueSource.h"

namespace sdk::analytics {

// Remote values fetched from an HTTPS address (the JSON object FileRemoteValues reads too).
// Only https is used: these values retune the game, so they come only from a verified peer.
// An address that is not https, a failed request, an answer that is not 2xx or not a JSON
// object gives no values, so the service stays unready and the cached values stay in force.
// Going away cancels a fetch under way. A fetch that takes longer than its time limit fails.
class HttpsRemoteValues : public RemoteValueSource {
public:
    static constexpr double kTimeoutSeconds = 15;
    static constexpr size_t kMaxBytes = 1024 * 1024;

    // maskedTexts: other secrets (the backend's key and secret) that the request's messages
    // must never quote.
    explicit HttpsRemoteValues(std::string url, double timeoutSeconds = kTimeoutSeconds,
                               std::vector<std::string> maskedTexts = {})
        : url_(std::move(url)),
          timeoutSeconds_(timeoutSeconds > 0 ? timeoutSeconds : kTimeoutSeconds),
          maskedTexts_(std::move(maskedTexts)) {}
    void fetch(std::function<void(std::optional<RemoteValues>)> done) override;
    std::string describe() const override;

private:
    std::string url_;
    double timeoutSeconds_;
    std::vector<std::string> maskedTexts_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::analytics
