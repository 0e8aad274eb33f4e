// Remote values that parse but that no reader can use as they stand, loaded before the first
// song of the list is played: the song ends, or stops with an error in the log, and never
// crashes. Each value alone and all together, with nobody tapping and played by the game itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"
#include "game/ingame/GameUIController.h"
#include "game/online/RemoteConfig.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/ui/Dialog.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

namespace {

using game::GameConstants;
using Values = std::vector<std::pair<std::string, std::string>>;

const Values kUnusable = {{"DBSPEED", "0"},  {"DBSIZE", "-1"},     {"MAXHEL", "0"},     {"MAXHLNC", "-3"},
                          {"HDCSAM", "-2"},  {"SDWEEKSRT", "-5"},  {"LINEPOSY", "1e30"}};

// Values to load, and the warnings of the readers that guard them (none: the value plays as it is).
struct Case {
    Values values;
    std::vector<std::string> warnings;
};

std::string label(const Values& values) {
    std::string out;
    for (const auto& [key, text] : values) out += key + "=" + text + " ";
    return out;
}

void PrintTo(const Case& c, std::ostream* os) { *os << label(c.values); }

struct Outcome {
    bool started = false;
    bool result = false;
    bool gameOver = false;
    int frames = 0;
    std::vector<std::string> errors;
    std::vector<std::string> lines;
};

class RemoteValuesInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "Data" / "SongData.json"))
            GTEST_SKIP() << "this build made no content";
    }
    // A fresh run of the game for each case: its own settings, a null display and the SDK's
    // frame hooks.
    void startEngine() {
        test.reset();
        engine::Resources::UnloadAll();
        GameConstants::ResetToDefaults();
        game::GameController::notDie = false;
        test = std::make_unique<testing_support::TestEngine>();
        std::string error;
        ASSERT_TRUE(test->installNullDisplay(error)) << error;
        game::RegisterGameComponents();
        test->engine().addModule(std::make_unique<sdk::SdkModule>());
        // The built-in tracks, whichever song comes first once the week order is read.
        std::filesystem::create_directories(test->contentDir());
        std::filesystem::create_directory_symlink(std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets",
                                                  test->contentDir() / "StreamingAssets");
    }
    void TearDown() override {
        test.reset();
        engine::Resources::UnloadAll();
        GameConstants::ResetToDefaults();
        engine::Screen::reset();
        sdk::Services::reset();
    }

    // The values arrive from a ready service before the level model wakes, as on a device that
    // fetched them in an earlier run; then the first song plays until its result, its game over
    // or the frame limit.
    Outcome play(const Values& values, bool autoplay, int maxFrames) {
        startEngine();
        log.clear();
        sdk::Services::reset();
        auto analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
        analytics->setRemoteValues(sdk::analytics::RemoteValues(values.begin(), values.end()));
        analytics->becomeReadyOnFrame(0);
        sdk::Services::install(analytics);
        test->step();
        game::RemoteConfig::LoadNewConfig();
        game::RemoteConfig::onConfigLoaded.invoke();
        GameConstants::IsTestMode = autoplay;

        game::LevelController* level = game::LevelController::Instance.get();
        if (!level) {
            engine::GameObject* levelObject = engine::GameObject::Create("LevelController");
            levelObject->SetActive(false);
            level = levelObject->AddComponent<game::LevelController>();
            level->songData = engine::Resources::Load<game::SongData>("Data/SongData");
            levelObject->SetActive(true);
        }
        Outcome out;
        // The tutorial waits for taps on its hints, which is not what this run is about: the
        // first song that plays by itself.
        std::string songId;
        for (const auto& song : level->listLevel)
            if (song && song->id != "tutorial") { songId = song->id; break; }
        if (songId.empty()) return out;
        level->StartGame(game::PlayMode::FreePlay, songId, false);
        engine::SceneManager::LoadScene("Game");
        for (; out.frames < maxFrames; ++out.frames) {
            test->step(1.0 / 60);
            // A stage that opens with a conversation is read through, a tap a quarter second.
            if (out.frames % 15 == 0)
                for (game::Dialog* box : engine::GameObject::FindObjectsOfType<game::Dialog>())
                    if (box->gameObject()->activeInHierarchy()) {
                        engine::InputState::get().script().press(box->gameObject()->path());
                        break;
                    }
            game::GameController* game = game::GameController::Instance.get();
            if (!game) continue;
            out.started = true;
            out.result = game->resultShown();
            out.gameOver = game->state == game::GameState::GAME_OVER;
            if (out.result || out.gameOver) break;
        }
        out.errors = log.errors();
        for (const auto& line : log.lines()) out.lines.push_back(line);
        return out;
    }

    std::unique_ptr<testing_support::TestEngine> test;
    testing_support::LogCapture log;
};

class RemoteConfigPlayTest : public RemoteValuesInPlay, public ::testing::WithParamInterface<Case> {};

// Loaded as given: no range check on the way in, the readers guard what they read.
TEST_F(RemoteValuesInPlay, UnusableValuesAreLoadedAsGiven) {
    play(kUnusable, false, 1);
    EXPECT_EQ(GameConstants::BaseSpeed, 0.0f);
    EXPECT_EQ(GameConstants::NoteUnitSize, -1.0f);
    EXPECT_EQ(GameConstants::MaxHealth, 0);
    EXPECT_EQ(GameConstants::MaxHoldUnits, -3);
    EXPECT_EQ(GameConstants::HealthLoss, -2);
    EXPECT_EQ(GameConstants::WeekOrder, -5);
    EXPECT_EQ(GameConstants::HitLineY, 1e30f);
}

// Nobody taps for a minute and a half, then the game plays the song itself to its end: the
// result, a game over or an error in the log, and the guards' warnings.
TEST_P(RemoteConfigPlayTest, TheFirstSongEndsOrStopsWithALoggedError) {
    const Case& c = GetParam();
    for (const bool autoplay : {false, true}) {
        const std::string run = label(c.values) + (autoplay ? "(autoplay)" : "(untouched)");
        const Outcome out = play(c.values, autoplay, autoplay ? 60 * 60 * 5 : 60 * 90);
        ASSERT_TRUE(out.started) << run;
        if (autoplay) {
            EXPECT_TRUE(out.result || out.gameOver || !out.errors.empty()) << run << " stuck after " << out.frames << " frames";
        }
        for (const auto& warning : c.warnings) {
            bool found = false;
            for (const auto& line : out.lines) found = found || line.find(warning) != std::string::npos;
            EXPECT_TRUE(found) << run << " warns '" << warning << "'";
        }
    }
}

const std::string kSlowSpeed = "is too slow for a tile to reach the line";
const std::string kNoHealth = "HealthBar: MaxHealth 0 is unusable";
const std::string kOffScreen = "is off the screen; using";
const std::string kNoTileUnit = "a tile unit of -1 is unusable";

// Together, the week order puts another song first, whose own speed offset is fast enough.
INSTANTIATE_TEST_SUITE_P(EachAloneAndAllTogether, RemoteConfigPlayTest,
                         ::testing::Values(Case{{kUnusable[0]}, {kSlowSpeed}}, Case{{kUnusable[1]}, {kNoTileUnit}},
                                           Case{{kUnusable[2]}, {kNoHealth}}, Case{{kUnusable[3]}, {}},
                                           Case{{kUnusable[4]}, {}}, Case{{kUnusable[5]}, {}},
                                           Case{{kUnusable[6]}, {kOffScreen}},
                                           Case{kUnusable, {kNoHealth, kOffScreen, kNoTileUnit}}));

}  // namespace
