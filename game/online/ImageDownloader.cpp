#include "game/online/ImageDownloader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"

namespace game {

std::optional<std::filesystem::path> ImageDownloader::resolve(std::string_view name) {
    // "/abc.json" and "abc.json" name the same file, as the doubled separator would.
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return engine::safepath::join(engine::Application::persistentDataPath(), name);
}

bool ImageDownloader::isFileExist(std::string_view name) {
    auto path = resolve(name);
    if (!path) {
        engine::Log::Warning("ImageDownloader :: refused file name '" + std::string(name) + "'");
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

std::string ImageDownloader::loadText(std::string_view name) {
    auto path = resolve(name);
    if (!path) {
        engine::Log::Warning("ImageDownloader :: refused file name '" + std::string(name) + "'");
        return "";
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("ImageDownloader :: cannot read '" + path->string() + "': " + std::strerror(errno));
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        engine::Log::Warning("ImageDownloader :: read of '" + path->string() + "' failed");
        return "";
    }
    return std::move(text).str();
}

}  // namespace game
