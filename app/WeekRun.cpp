/*
 * Starts a story week and plays it song after song without a player, then turns the outcome into
 * an exit code. startWeek builds the level model, sets the week on it and loads the scene "Game";
 * it has to succeed before playWeekToEnd, which steps the engine frame by frame and finds the
 * running song through GameController::Instance. A new controller with a song of the week counts
 * as a song, and its first result text as a result. The week and running totals are read from the
 * shared LevelController at the end.
 */
#include "app/WeekRun.h"

#include "app/SongRun.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "game/GameStatic.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/TavroGameResult.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace app {
namespace {

// One step of game time: the cap of 108000 frames below comes to 1800 s, half an hour.
constexpr double kFrame = 1.0 / 60;

// An empty string stands for no panel, no label and a label not yet written alike; the caller
// takes all three as not ready and asks again next frame.
std::string resultText() {
    auto* result = engine::GameObject::FindObjectOfType<game::TavroGameResult>();
    engine::Text* label = result ? result->resultText.get() : nullptr;
    return label ? label->text : std::string();
}

}  // namespace

bool startWeek(int week, const std::string& difficulty) {
    game::LevelController* levelController = makeLevelModel(difficulty);
    if (!levelController) return false;
    if (levelController->GetWeekSong(week).empty()) {
        std::fprintf(stderr, "game: story week %d has no songs\n", week);
        return false;
    }
    levelController->currentWeek = week;
    levelController->StartGame(game::PlayMode::StoryMode, "", false);
    engine::SceneManager::LoadScene("Game");
    return true;
}

int playWeekToEnd(engine::Engine& engine, int week, std::FILE* out) {
    // Every song of a week with its count-in, the results and the ads between them.
    const int64_t maxFrames = int64_t(60 * 60 * 30);
    engine::Ref<game::GameController> pressed;  // the song whose Next has been pressed
    engine::Ref<game::GameController> current;
    double pressedAt = -1;  // game time of the last Next
    int songs = 0;
    int results = 0;
    int misses = 0;
    int64_t sum = 0;
    std::string ending = "the week did not end";
    for (int64_t frame = 0; frame < maxFrames && !engine.quitting(); ++frame) {
        engine.step(kFrame);
        readDialogues(frame);
        game::GameController* game = game::GameController::Instance.get();
        if (!game) {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            const std::string scene = active ? active->name() : std::string();
            // songs > 0 keeps a menu before the first song from ending the run, and current is
            // empty here only when the last song's controller is gone.
            if (songs > 0 && !current && (scene == "Home" || scene == "LevelSelect")) {
                ending = "back to " + scene;
                break;
            }
            continue;
        }
        // A new song's controller knows its song once it has started.
        if (game != current.get() && game->currentSong()) {
            current = game;
            if (pressedAt >= 0)
                std::fprintf(out, "  the next song came %s s after Next\n",
                             engine::text::formatFloat(engine::Time::time() - pressedAt, 2).c_str());
            const auto song = game->currentSong();
            if (song && song->week != week) {
                ending = "next: week " + std::to_string(song->week) + ", " + song->id;
                break;
            }
            ++songs;
        }
        // The result text is written as its panel starts, a frame after the panel shows.
        if (game != current.get() || !game->resultShown() || pressed.get() == game) continue;
        const std::string text = resultText();
        if (text.empty()) continue;
        ++results;
        misses += game->misses;
        sum += game->score;
        std::fprintf(out, "song %s: result, score %d\n%s\n", game->songId.c_str(), game->score, text.c_str());
        // Marks this controller as done: its result may stay up after Next, and without the mark
        // it would be counted and pressed again.
        pressed = game;
        pressedAt = engine::Time::time();
        if (game::GameUI* ui = game->gameUI.get()) ui->OnResultNextClick();
        else game->NextLevel();
    }
    const auto* level = game::LevelController::Instance.get();
    std::fprintf(out,
                 "week %d: %d songs, %d results, misses %d\n  sum of scores %lld\n  week total %d\n  running total %d\n"
                 "  week unlock %d\n  %s\n",
                 week, songs, results, misses, static_cast<long long>(sum), level ? level->weekScore : 0,
                 level ? level->totalScore : 0, engine::StoredSettings::GetInt("current-week-unlock", 0), ending.c_str());
    // Without a level model the expected count is -1, which the counters never reach, so the run
    // fails. For a week of three songs, 3 songs, 3 results and 0 misses give 0; leaving after the
    // second gives 1.
    const int expected = level ? int(level->GetWeekSong(week).size()) : -1;
    return results == expected && songs == expected && misses == 0 ? 0 : 1;
}

}  // namespace app
