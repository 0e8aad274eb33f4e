/*
 * Sets the app's static state and picks its default data folder; Quit only raises a flag and
 * returns.
 */
#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {

void Application::Quit() { quitRequested_ = true; }

std::filesystem::path Application::defaultDataPath() {
    // An empty variable counts as unset; with neither usable, the system's temporary folder
    // serves.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ivorak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ivorak";
    return std::filesystem::temp_directory_path() / "ivorak";
}

void Application::configure(std::filesystem::path dataPath, std::filesystem::path streamingPath, bool isEditor) {
    dataPath_ = std::move(dataPath);
    streamingPath_ = std::move(streamingPath);
    isEditor_ = isEditor;
    // Configuring again drops a quit left from before.
    quitting_ = false;
    quitRequested_ = false;
    isMobilePlatform_ = false;
}

}  // namespace engine
