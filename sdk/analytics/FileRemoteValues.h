#pragma once
#include <filesystem>

#include "sdk/analytics/RemoteValueSource.h"

namespace sdk::analytics {

// Remote values read from a JSON file. A missing or unreadable file gives no values, so the
// service stays unready and the game keeps the values it cached on an earlier run.
class FileRemoteValues : public RemoteValueSource {
public:
    explicit FileRemoteValues(std::filesystem::path file) : file_(std::move(file)) {}
    void fetch(std::function<void(std::optional<RemoteValues>)> done) override;
    std::string describe() const override { return file_.string(); }

private:
    std::filesystem::path file_;
};

}  // namespace sdk::analytics
