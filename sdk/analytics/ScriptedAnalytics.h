#pragma once
#include <cstdint>
#include <string>

#include "sdk/analytics/Analytics.h"

namespace sdk::analytics {

// Analytics for tests: events are only kept; the remote values are what the test sets, and
// they become ready at the start of the frame the test chose (frame numbers as
// engine::Time::frameCount counts them, the first frame being 1), whether or not the game
// initialised the service.
class ScriptedAnalytics : public Analytics {
public:
    ScriptedAnalytics() = default;

    void setRemoteValue(const std::string& key, const std::string& value);
    void setRemoteValues(RemoteValues values);
    void becomeReadyOnFrame(int64_t frame) { readyFrame_ = frame; }

    void onFrameBegin() override;

private:
    RemoteValues values_;
    int64_t readyFrame_ = -1;  // never
    bool handedOver_ = false;
};

}  // namespace sdk::analytics
