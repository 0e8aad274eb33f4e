#pragma once
// The scene "Game" on the hand-written stages beside these tests (stage-fixtures/) and the
// characters and note skins of the stage tests, with the menus' choices stored before it starts.
#include <filesystem>
#include <map>
#include <string>

#include "GameFixture.h"
#include "engine/storage/StoredSettings.h"
#include "game/play/LevelController.h"
#include "game/stage/MapData.h"

namespace game_test {

class StageFixture : public GameFixture {
protected:
    static std::filesystem::path playFixtures() { return std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "game/play/stage-fixtures"; }
    static std::filesystem::path stageFixtures() { return std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "game/stage/fixtures"; }

    void SetUp() override {
        GameFixture::SetUp();
        stageFromContent = true;
        auto roots = engine::Resources::roots();
        // Behind the test's own folder, in front of the game's content.
        roots.insert(roots.begin() + 1, {playFixtures(), stageFixtures()});
        engine::Resources::SetRoots(roots);
    }

    // Stores the choices, then loads "Game" for the song id; beforeStart runs before the
    // controller starts, as in load.
    void play(const std::string& id, const std::map<std::string, std::string>& choices = {},
              const std::function<void()>& beforeStart = {}, double trackSeconds = 10) {
        for (const auto& [key, value] : choices) engine::StoredSettings::SetString(key, value);
        load(chartOf({{{1.0f, 0}}, {{1.5f, 1, false}}}), trackSeconds, id, beforeStart);
    }
    // Plays id and waits for the stage to be wired.
    void build(const std::string& id, const std::map<std::string, std::string>& choices = {},
               const std::function<void()>& beforeStart = {}) {
        play(id, choices, beforeStart);
        ASSERT_TRUE(stepUntil([&] { return game->stageWired(); }, 2)) << "the stage of " << id << " was never wired";
    }
    // A level model for the song, as the menus leave it.
    void playAsOpponent() {
        // The level model outlives the scene: a second one would remove itself.
        if (!game::LevelController::Instance)
            engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        game::LevelController::Instance->isSwapCharacter = true;
    }

    game::MapData& stage() const { return *game->mapData; }
    static std::string nameOf(const engine::Component* c) { return c ? c->gameObject()->name() : std::string("(none)"); }
    static bool stored(const char* key) { return engine::StoredSettings::HasKey(key); }
};

}  // namespace game_test
