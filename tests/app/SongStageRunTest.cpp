// Each built-in song as "--song ID --autoplay" starts it, on the stage the stage loader builds
// for it: the opening plays (conversations read by taps), and the first ten seconds of the
// song's audio pass without a warning, the stage's timed cue going off once on time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TestEngine.h"
#include "app/SongRun.h"
#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/play/GameController.h"
#include "game/play/MusicController.h"
#include "game/stage/MapData.h"
#include "game/stage/TimeMusicTrigger.h"
#include "sdk/SdkModule.h"
#include "sdk/SdkServices.h"
#include "sdk/Services.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "sdk/ads/ScriptedSecondaryAds.h"

namespace {

// Supplies the parameters of the suite, so it runs before any test body. A missing list gives no
// songs, while a malformed one makes the JSON parser throw.
std::vector<std::string> builtInSongs() {
    std::ifstream in(std::filesystem::path(IVORAK_CONTENT_SOURCE_DIR) / "songs" / "list.json");
    if (!in) return {};
    return nlohmann::json::parse(in).at("songs").get<std::vector<std::string>>();
}

// The opening music the song's own stage names, as written in its prefab.
std::string ownOpeningMusic(const std::string& id) {
    // Read straight from the JSON, not through the game's loader, so that the test has a second
    // source to compare the loaded stage with.
    std::ifstream in(std::filesystem::path(IVORAK_GENERATED_DIR) / "maps" / (id + ".prefab"));
    if (!in) return "";
    const auto stage = nlohmann::json::parse(in);
    for (const auto& component : stage.at("components"))
        if (component.value("type", "") == "MapData") return component.value("openingMusic", "");
    // An empty result fails the comparison in the test, because the name there starts with
    // "Audio/".
    return "";
}

// The parameter is a song's id; the fixture has no state, and each test builds its own engine.
class SongStageRun : public ::testing::TestWithParam<std::string> {};

// Steps the game frame by frame until the song's audio reaches ten seconds or the frames run out,
// noting when the cue changes to triggered; the checks on stage, time and cue come after the loop.
TEST_P(SongStageRun, StartsOnItsOwnStageAndPlaysTenSecondsWithItsCueOnce) {
    const std::string id = GetParam();
    if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "maps" / (id + ".prefab")))
        GTEST_SKIP() << "this build made no content";
    testing_support::TestEngine test;
    std::filesystem::create_directory_symlink(std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets",
                                              test.contentDir() / "StreamingAssets");
    engine::RenderOptions display;
    display.backend = engine::RenderBackendKind::Null;
    display.width = 540;
    display.height = 960;
    std::string error;
    ASSERT_TRUE(engine::installDisplay(test.engine(), display, error)) << error;
    engine::Screen::setSize(540, 960);
    // Clears what an earlier test may have installed before this test's scripted ads go in.
    sdk::Services::reset();
    test.engine().addModule(std::make_unique<sdk::SdkModule>());
    sdk::Services::install(std::make_shared<sdk::ads::ScriptedPrimaryAds>());
    sdk::Services::install(std::make_shared<sdk::ads::ScriptedSecondaryAds>());
    engine::Application::configure(engine::Application::persistentDataPath(), engine::Application::streamingAssetsPath(),
                                   false);
    game::GameConstants::ResetToDefaults();
    game::RegisterGameComponents();
    sdk::RegisterSdkTypes();
    // Set after ResetToDefaults, which is there to put the constants back to their defaults.
    game::GameConstants::IsTestMode = true;  // --autoplay
    // A destructor, so that the shared state is also put back when an ASSERT leaves the test
    // early. Locals are destroyed in reverse order, so this runs while the engine is still alive.
    struct Restore {
        ~Restore() {
            game::GameConstants::ResetToDefaults();
            engine::Screen::reset();
            sdk::Services::reset();
        }
    } restore;
    // Created after the set-up, so the check for warnings at the end covers the start of the song
    // and its play.
    testing_support::LogCapture log;
    ASSERT_TRUE(app::startSong(id, "normal"));

    game::GameController* run = nullptr;
    game::TimeMusicTrigger* cue = nullptr;
    // Counts changes from false to true, not frames in which the cue is triggered, so a second
    // firing after a reset would make it 2.
    int fired = 0;
    float firedAt = -1, audio = 0;
    // The longest opening (12 s), the count-in and ten seconds, with room to spare.
    for (int64_t frame = 0; frame < 60 * 40 && audio < 10.0f; ++frame) {
        app::readDialogues(frame);
        // Taken before the step, to be compared with the state after it.
        const bool wasFired = cue && cue->isTriggered;
        test.step(1.0 / 60);
        run = game::GameController::Instance.get();
        // The controller and its stage can appear some frames after the start; until then there is
        // nothing to look at.
        if (!run || !run->mapData) continue;
        if (!cue) {
            auto cues = run->mapData->gameObject()->GetComponentsInChildren<game::TimeMusicTrigger>(true);
            ASSERT_EQ(cues.size(), 1u) << id;
            cue = cues[0];
            // A cue already triggered when first seen would otherwise be counted as a firing at
            // audio time 0.
            ASSERT_FALSE(cue->isTriggered) << "gone off before the song";
        }
        // Updated before the cue is looked at, so firedAt is the audio time at the end of the step
        // that fired it. Before the song starts it stays 0.
        if (run->started && run->musicController) audio = run->musicController->GetCurrentTimePlay();
        if (cue->isTriggered && !wasFired) {
            ++fired;
            firedAt = audio;
        }
    }
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->mapData.get(), nullptr);
    ASSERT_NE(run->mapData->openingMusic, nullptr);
    EXPECT_EQ("Audio/" + run->mapData->openingMusic->name(), ownOpeningMusic(id)) << "the song's own stage";
    EXPECT_GE(audio, 10.0f) << "the song reached ten seconds of its audio";
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(fired, 1);
    // The cue is seen only once per step of 1/60 s, so the time cannot be exact; 0.1 s is six
    // steps.
    EXPECT_NEAR(firedAt, cue->timeTrigger, 0.1f);
    std::string lines;
    for (const auto& line : log.lines()) lines += line + "\n";
    EXPECT_FALSE(log.contains("", engine::LogLevel::Warning)) << lines;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SongStageRun, ::testing::ValuesIn(builtInSongs()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so an id such as "a-b" becomes "a_b". Two ids that differ
                             // only in such characters would clash.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             // The cast above matters for ids outside ASCII, as isalnum is
                             // undefined for a negative char.
                             return name;
                         });

}  // namespace
