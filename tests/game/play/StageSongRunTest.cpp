// A built-in song in test mode, from its stage's opening conversation, read through by taps, to
// the ending and the result. The built-in stages have no ending yet: the run plays a copy of the
// song's own stage with a one-second curtain as its ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "StageFixture.h"
#include "engine/input/InputState.h"
#include "game/core/SongData.h"
#include "game/ui/Dialog.h"

namespace {

constexpr const char* kSong = "be-may_keo-bong-gon-biet-bay";

class StageSongRunTest : public game_test::StageFixture {};

TEST_F(StageSongRunTest, ABuiltInSongPlaysFromItsOpeningThroughItsEndingToTheResult) {
    auto file = engine::Resources::locate(std::string("maps/") + kSong, {"prefab"});
    if (!file) GTEST_SKIP() << "no built-in content";
    nlohmann::json stage = nlohmann::json::parse(std::ifstream(*file));
    // The ending is named by its path from the stage's root, which has to match the child added
    // below.
    for (auto& component : stage["components"])
        if (component["type"] == "MapData") component["endingAnimations"] = {stage["name"].get<std::string>() + "/Curtain"};
    // Starts inactive, so that finding it active later proves that the ending was played.
    stage["children"].push_back({{"name", "Curtain"}, {"active", false},
                                 {"components", {{{"type", "Animator"}, {"controller", "maps/test-stage/curtain"}}}}});
    test.writeContent(std::string("maps/") + kSong + ".prefab", stage.dump());
    // The song's tracks, where a downloaded copy would lie.
    const auto tracks = std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets" / "MusicData";
    std::filesystem::create_directories(test.dataDir() / "MusicData");
    for (const char* part : {"_Inst.mp3", "_Voices.mp3"})
        std::filesystem::copy_file(tracks / (std::string(kSong) + part), test.dataDir() / "MusicData" / (std::string(kSong) + part));

    game::GameConstants::IsTestMode = true;  // the player's tiles play themselves
    auto songData = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    ASSERT_TRUE(songData);
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    // Switched off while songData is filled in, so that the level model has its song list when it
    // is switched on.
    levels->SetActive(false);
    auto* level = levels->AddComponent<game::LevelController>();
    level->songData = songData;
    levels->SetActive(true);
    level->StartGame(game::PlayMode::FreePlay, kSong, false);
    engine::SceneManager::LoadScene("Game");
    testing_support::LogCapture log;

    bool read = false, heldBack = true, curtain = false;
    game::GameController* run = nullptr;
    // At most 12000 frames, so a song that never reaches its result fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        test.step(game_test::kFrame);
        // Read anew each frame, because the controller only appears once the scene has loaded.
        run = game::GameController::Instance.get();
        if (!run) continue;
        if (run->resultShown()) break;
        for (game::Dialog* box : engine::GameObject::FindObjectsOfType<game::Dialog>()) {
            read = true;
            // One frame with an open box and a started song turns this false for good. It starts
            // out true, so only together with read does it prove anything.
            heldBack = heldBack && !run->started;
            // One press every 15 frames, at frames 0, 15, 30 and so on, keeps the taps apart.
            if (frame % 15 == 0) engine::InputState::get().script().press(box->gameObject()->path());
        }
        if (engine::GameObject* c = engine::GameObject::FindByPath("Stage/" + stage["name"].get<std::string>() + "/Curtain"))
            curtain = curtain || c->activeSelf();
    }
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(read) << "the opening conversation was shown";
    EXPECT_TRUE(heldBack) << "the song waited for it";
    EXPECT_TRUE(curtain) << "the ending played";
    // The lambda runs only when the assertion fails, and then prints the logged errors as the
    // likely reason.
    ASSERT_TRUE(run->resultShown()) << [&] {
        std::string all;
        for (const auto& line : log.errors()) all += line + "\n";
        return all;
    }();
    EXPECT_EQ(run->misses, 0);
    EXPECT_GT(run->playerHits, 0);
}

}  // namespace
