#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/app/Engine.h"

namespace testing_support {

// A headless engine on a manual clock with its own data folder and a content folder of its
// own (first root) in front of the game's content, so a test can drop files in either.
class TestEngine {
public:
    struct Options {
        bool gameContent = true;  // also search the built-in content
        bool quiet = true;        // keep the log off stderr
        bool audioDevice = false; // mix to the SDL device (tests of the device itself)
        bool developmentBuild = false;  // what engine::Application::isEditor() answers
    };
    TestEngine();
    explicit TestEngine(Options options);
    ~TestEngine();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    const std::filesystem::path& contentDir() const { return content_.path(); }
    // Writes a file into the test's own content folder.
    std::filesystem::path writeContent(const std::string& relative, const std::string& text) const {
        return content_.write(relative, text);
    }

    // The null display at the phone's portrait size, 540 x 960: nothing is drawn, but touches
    // and keys reach the game. False, with the reason, when it cannot be installed.
    bool installNullDisplay(std::string& error);

    // One frame of dt seconds; several frames of dt each.
    void step(double dt = 1.0 / 60.0) { engine_->step(dt); }
    void frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine_->step(dt);
    }
    // Tears the engine down (quit hooks, settings saved) and starts a new one on the same
    // folders: what a restart of the game looks like.
    void restart();

private:
    void start();
    Options options_;
    TempDir data_;
    TempDir content_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
