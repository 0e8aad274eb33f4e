/*
 * Appends events to a file as they are sent and passes the source's remote values on to the base
 * class.
 */
#include "sdk/analytics/FileAnalytics.h"

#include "engine/core/Log.h"

namespace sdk::analytics {

FileAnalytics::FileAnalytics(std::filesystem::path eventsFile, std::unique_ptr<RemoteValueSource> remoteValues)
    : eventsFile_(std::move(eventsFile)), source_(std::move(remoteValues)) {}

void FileAnalytics::started() {
    if (!source_) return;
    // The callback uses a bare this, so this object must still exist when the source answers.
    source_->fetch([this](std::optional<RemoteValues> values) {
        if (values) receiveValues(std::move(*values));
    });
}

void FileAnalytics::write(const AnalyticsEvent& event) {
    std::string line = event.toJson();
    std::lock_guard lock(fileMutex_);
    if (failed_ || eventsFile_.empty()) return;
    // Opened at the first event; append mode keeps the lines of earlier sessions.
    if (!out_.is_open()) {
        out_.open(eventsFile_, std::ios::app | std::ios::binary);
        if (!out_) {
            failed_ = true;  // said once; events are still kept in memory
            engine::Log::Warning("Analytics: cannot write '" + eventsFile_.string() + "'; events are not saved");
            return;
        }
    }
    out_ << line << '\n';
    // Flushed per line, so a crash of the game does not take earlier events with it.
    out_.flush();
}

void FileAnalytics::onShutdown() {
    std::lock_guard lock(fileMutex_);
    if (out_.is_open()) out_.close();
}

}  // namespace sdk::analytics
