#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/EngineComponents.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "sdk/console/ConsoleOverlay.h"
#include "sdk/console/DebugConsole.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::console;

namespace {

class ConsoleOverlayTest : public ::testing::Test {
protected:
    ConsoleOverlayTest() {
        engine::registerEngineComponents();
        engine::RenderOptions options;
        options.backend = engine::RenderBackendKind::Offscreen;
        std::string error;
        EXPECT_TRUE(engine::installDisplay(rig.test.engine(), options, error)) << error;
        sdk::Services::addFrameService(overlay);
        sdk::Services::console().registerCommand("kc", "Khong chet", std::function<void(int)>([this](int v) { notDie = v; }));
        rig.step();
    }
    engine::ScriptedInput& input() { return engine::InputState::get().script(); }
    void play(int frames = 3) { rig.frames(frames); }
    std::string shown(const char* path) {
        auto* object = overlay->root() ? overlay->root()->Find(path) : nullptr;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }

    sdk_testing::SdkTestRig rig;
    std::shared_ptr<ConsoleOverlay> overlay = std::make_shared<ConsoleOverlay>();
    int notDie = -100;
};

TEST_F(ConsoleOverlayTest, BackquoteOpensItTypedLinesRunAndTheHistoryComesBackWithUp) {
    DebugConsole& console = sdk::Services::console();
    EXPECT_EQ(overlay->root(), nullptr);
    input().typeText("`");
    play();
    ASSERT_TRUE(console.isOpen());
    ASSERT_NE(overlay->root(), nullptr);
    EXPECT_TRUE(overlay->root()->activeSelf());

    input().typeText("kc 00");
    input().key("backspace", 1, 1);
    play();
    EXPECT_EQ(shown("Panel/Input"), "> kc 0_");
    input().key("return");
    play();
    EXPECT_EQ(notDie, 0);
    EXPECT_EQ(console.input, "");
    EXPECT_NE(shown("Panel/Output").find("> kc 0"), std::string::npos);

    input().key("up");
    play();
    EXPECT_EQ(console.input, "kc 0");
    if (const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR"); dir && *dir) {
        auto* render = rig.test.engine().module<engine::RenderModule>();
        render->captureScreenshot(std::filesystem::path(dir) / "debug-console.png", rig.frame() + 1);
        rig.step();
    }

    input().typeText("`");
    play();
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(overlay->root()->activeSelf());
    EXPECT_EQ(console.input, "kc 0") << "the backquote is not typed into the line";
}

TEST_F(ConsoleOverlayTest, WhileClosedTypingGoesNowhere) {
    input().typeText("kc 5");
    input().key("return", 1, 1);
    play();
    EXPECT_EQ(notDie, -100);
    EXPECT_EQ(sdk::Services::console().input, "");
}

}  // namespace
