#pragma once
#include <string>

#include "engine/scene/SceneManager.h"

namespace testing_support {

// A scene builder registered for as long as this lives (a test, or a fixture): scene builders
// are kept for the whole process, and one left behind would stand in for the content scene of
// the same name in every later test.
class ScopedScene {
public:
    ScopedScene(std::string name, engine::SceneManager::Builder builder) : name_(std::move(name)) {
        engine::SceneManager::RegisterScene(name_, std::move(builder));
    }
    ~ScopedScene() { engine::SceneManager::UnregisterScene(name_); }
    ScopedScene(const ScopedScene&) = delete;
    ScopedScene& operator=(const ScopedScene&) = delete;

private:
    std::string name_;
};

}  // namespace testing_support
