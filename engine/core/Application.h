#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Facts about the running app that game code asks: where its folders are, what kind of build
// and platform it is, and whether it is quitting.
class Application {
public:
    // The per-user folder for saves, settings, logs and downloaded files.
    static const std::filesystem::path& persistentDataPath() { return dataPath_; }
    // The folder of big built-in files read by address rather than as resources (song tracks).
    static const std::filesystem::path& streamingAssetsPath() { return streamingPath_; }
    // A development build stands for "running inside the engine's editor".
    static bool isEditor() { return isEditor_; }
    // Always false on this desktop build; tests set it to run the phone's code paths.
    static bool isMobilePlatform() { return isMobilePlatform_; }
    static const char* platformName() { return "Linux"; }
    static bool isQuitting() { return quitting_; }
    static void Quit();

    // The folder used when neither a command-line flag nor IVORAK_DATA_DIR names one:
    // $XDG_DATA_HOME/ivorak, else ~/.local/share/ivorak.
    static std::filesystem::path defaultDataPath();

    // Engine side.
    static void configure(std::filesystem::path dataPath, std::filesystem::path streamingPath, bool isEditor);
    static void setQuitting(bool quitting) { quitting_ = quitting; }
    static void setMobilePlatform(bool mobile) { isMobilePlatform_ = mobile; }
    static bool quitRequested() { return quitRequested_; }
    static void clearQuitRequest() { quitRequested_ = false; }

private:
    static inline std::filesystem::path dataPath_;
    static inline std::filesystem::path streamingPath_;
    static inline bool isEditor_ = false;
    static inline bool quitting_ = false;
    static inline bool quitRequested_ = false;
    static inline bool isMobilePlatform_ = false;
};

}  // namespace engine
