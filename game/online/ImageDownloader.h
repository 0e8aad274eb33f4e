#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// The small file cache in the app's data folder. Files are named relative to that folder; a
// leading '/' is allowed (the chart copy is asked for as "/" + name + ".json"). A name that
// could reach outside the folder ("..", a backslash, control characters) names no file.
class ImageDownloader : public engine::Component {
public:
    // Whether a file of that name exists in the data folder.
    static bool isFileExist(std::string_view name);
    // The whole text of the file; "" after logging the reason when it cannot be read.
    static std::string loadText(std::string_view name);

private:
    static std::optional<std::filesystem::path> resolve(std::string_view name);
};

}  // namespace game
