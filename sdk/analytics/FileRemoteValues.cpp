/*
 * Reads and parses the file within the call, so done has been called by the time fetch returns.
 */
#include "sdk/analytics/FileRemoteValues.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace sdk::analytics {

void FileRemoteValues::fetch(std::function<void(std::optional<RemoteValues>)> done) {
    std::error_code ec;
    // The error_code overload reports trouble without throwing; a directory also counts as no
    // file.
    if (!std::filesystem::is_regular_file(file_, ec)) {
        engine::Log::Info("Remote values: no file at '" + engine::logText(file_.string(), 300) + "'; they stay unready");
        if (done) done(std::nullopt);
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty one passes, since inserting nothing marks text
    // rather than in, and parse judges the empty string.
    if (!in.good() && !in.eof()) {
        engine::Log::Warning("Remote values: cannot read '" + engine::logText(file_.string(), 300) + "'");
        if (done) done(std::nullopt);
        return;
    }
    std::string error;
    auto values = parse(text.str(), error);
    if (!values) engine::Log::Warning("Remote values: '" + engine::logText(file_.string(), 300) + "' is " + error + "; they stay unready");
    if (done) done(std::move(values));
}

}  // namespace sdk::analytics
