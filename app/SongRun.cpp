#include "app/SongRun.h"

#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Text.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SongData.h"
#include "game/online/AdsManager.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/ui/Dialog.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;

// The player's tiles of the chart, by the same side rule as the spawner.
int playerTiles(const game::ChartData& chart, bool isDataSwap, bool playAsOpponent) {
    int count = 0;
    for (const auto& segment : chart.segments)
        for (const auto& row : segment.notes)
            for (const auto& tile : row)
                if ((tile.mustHitSection != playAsOpponent) != isDataSwap) ++count;
    return count;
}

int allTiles(const game::ChartData& chart) {
    int count = 0;
    for (const auto& segment : chart.segments)
        for (const auto& row : segment.notes) count += int(row.size());
    return count;
}

bool inScene(std::string_view name) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == name;
}

}  // namespace

// Nobody reads a stage's dialogue in a run without a player: an open box gets a tap every
// quarter second, which finishes the typing, shows the next speech, and closes it at the end.
void readDialogues(int64_t frame) {
    if (frame % 15 != 0) return;
    for (game::Dialog* box : engine::GameObject::FindObjectsOfType<game::Dialog>()) {
        if (!box->gameObject()->activeInHierarchy()) continue;
        engine::InputState::get().script().press(box->gameObject()->path());
        return;
    }
}

game::LevelController* makeLevelModel(const std::string& difficulty) {
    auto level = game::parseDifficulty(difficulty);
    if (!level) {
        std::fprintf(stderr, "game: --difficulty is easy, normal or hard, not '%s'\n", difficulty.c_str());
        return nullptr;
    }
    auto songData = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    if (!songData) {
        std::fprintf(stderr, "game: no built-in song list (Data/SongData)\n");
        return nullptr;
    }
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    levels->SetActive(false);
    auto* levelController = levels->AddComponent<game::LevelController>();
    levelController->songData = songData;
    levels->SetActive(true);
    levelController->difficulty = *level;
    // The ads service lives for the whole run, as the first scene makes it.
    engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    return levelController;
}

bool startSong(const std::string& songId, const std::string& difficulty) {
    game::LevelController* levelController = makeLevelModel(difficulty);
    if (!levelController) return false;
    bool known = false;
    for (const auto& song : levelController->listLevel) known = known || (song && song->id == songId);
    if (!known) {
        std::fprintf(stderr, "game: no built-in song '%s'\n", songId.c_str());
        return false;
    }
    levelController->StartGame(game::PlayMode::FreePlay, songId, false);
    engine::SceneManager::LoadScene("Game");
    return true;
}

int playSongToResult(engine::Engine& engine, std::FILE* out) {
    // Long enough for any built-in song with its count-in; a song that never ends is reported.
    const int64_t maxFrames = int64_t(60 * 60 * 30);
    game::GameController* game = nullptr;
    bool started = false;
    int64_t frame = 0;
    for (; frame < maxFrames && !engine.quitting(); ++frame) {
        readDialogues(frame);
        engine.step(kFrame);
        game = game::GameController::Instance.get();
        started = started || game;
        if (game && game->resultShown()) break;
        // The game gives a song up (its music would not load) by going back to the menus: no
        // result will come, however long the run waits.
        if (started && !game && !inScene("Game")) break;
    }
    if (!game) {
        if (started) {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            std::fprintf(stderr, "game: the game left the song for the scene \"%s\" before its result (the log says why)\n",
                         scene ? scene->name().c_str() : "");
        } else {
            std::fprintf(stderr, "game: the scene \"Game\" did not start\n");
        }
        return 1;
    }
    const auto chart = game->chart();
    const bool playAsOpponent = game::LevelController::Instance && game::LevelController::Instance->isSwapCharacter;
    const int numNote = chart ? chart->numNote : 0;
    const int ownTiles = chart ? playerTiles(*chart, game->isDataSwap, playAsOpponent) : 0;
    std::fprintf(out,
                 "song %s: %s\n  tiles spawned %d of %d\n  player tiles %d, hits %d, misses %d\n  score %d\n"
                 "  accuracy %s\n  perfects %d (%s%%)\n",
                 game->songId.c_str(), game->resultShown() ? "result" : "did not reach the result", game->spawnedCount,
                 numNote, ownTiles, game->playerHits, game->misses, game->score,
                 engine::text::formatFloat(game->GetAccuracy(), 2).c_str(), game->perfects,
                 engine::text::formatFloat(game->GetPerfectPercent(), 2).c_str());
    // A chart that did not load plays as an empty song to a perfect result: that is no success.
    if (!chart || allTiles(*chart) == 0) {
        std::fprintf(stderr, "game: the chart of the song '%s' has no tile: it %s (the log says why)\n", game->songId.c_str(),
                     chart ? "did not load or is empty" : "did not load");
        return 1;
    }
    const bool allHit = game->resultShown() && game->misses == 0 && game->playerHits == ownTiles;
    return allHit ? 0 : 1;
}

}  // namespace app
