#pragma once
#include <memory>
#include <string>

#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UiModule.h"

namespace testing_support {

// A headless engine with the display modules on a back end of the test's choice (the null
// one unless it looks at pixels), the engine components registered, and a way to put a scene
// document in place.
class DisplayFixture {
public:
    explicit DisplayFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null, int width = 540, int height = 960) {
        engine::registerEngineComponents();
        engine::RenderOptions options;
        options.backend = backend;
        options.width = width;
        options.height = height;
        std::string error;
        engine::installDisplay(test.engine(), options, error);
        render = test.engine().module<engine::RenderModule>();
    }

    // Reads a document and puts its objects at the top of the active scene.
    void load(const std::string& json) {
        engine::Scene* scene = engine::World::current()->activeScene();
        for (auto& object : engine::ObjectDocument::read(json, "test.scene")) scene->adopt(std::move(object));
    }

    engine::ScriptedInput& input() { return engine::InputState::get().script(); }
    void step(int frames = 1) { test.frames(frames); }
    // Steps until the scripted input has played out, and one frame more.
    void play() {
        for (int guard = 0; guard < 10000 && input().pending(); ++guard) test.step();
        test.step();
    }

    TestEngine test;
    engine::RenderModule* render = nullptr;
};

}  // namespace testing_support
