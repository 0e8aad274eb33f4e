/*
 * Holds scripted values back until the chosen frame, then passes them on once; later changes go
 * through at once.
 */
#include "sdk/analytics/ScriptedAnalytics.h"

#include "engine/time/Time.h"

namespace sdk::analytics {

void ScriptedAnalytics::setRemoteValue(const std::string& key, const std::string& value) {
    values_[key] = value;
    if (handedOver_) receiveValues(values_);
}

void ScriptedAnalytics::setRemoteValues(RemoteValues values) {
    values_ = std::move(values);
    if (handedOver_) receiveValues(values_);
}

void ScriptedAnalytics::onFrameBegin() {
    // A negative frame means never; >= still hands over when the chosen frame has already passed.
    if (!handedOver_ && readyFrame_ >= 0 && engine::Time::frameCount() >= readyFrame_) {
        handedOver_ = true;
        receiveValues(values_);
        becomeReady();
    }
    Analytics::onFrameBegin();
}

}  // namespace sdk::analytics
