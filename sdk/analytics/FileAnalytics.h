#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "sdk/analytics/Analytics.h"

namespace sdk::analytics {

// Our analytics: every event becomes one JSON line appended to a file in the data folder, and
// the remote values come from a source (a JSON file in the data folder). Ready in the frame
// after initialize once the source has answered with values; without values it stays unready.
class FileAnalytics : public Analytics {
public:
    FileAnalytics(std::filesystem::path eventsFile, std::unique_ptr<RemoteValueSource> remoteValues);
    const std::filesystem::path& eventsFile() const { return eventsFile_; }

    void onShutdown() override;

protected:
    void started() override;
    void write(const AnalyticsEvent& event) override;

private:
    std::filesystem::path eventsFile_;
    std::unique_ptr<RemoteValueSource> source_;
    std::mutex fileMutex_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace sdk::analytics
