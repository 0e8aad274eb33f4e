#include "game/ingame/TavroGameResult.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameHub.h"
#include "game/core/LevelModel.h"
#include "game/core/Song.h"
#include "game/core/StringUtils.h"
#include "game/ingame/GameUIController.h"

namespace game {

int TavroGameResult::TopPercent(float accuracy, float perfect) {
    // Single precision on purpose: 97.53 and 80.25 leave 22.22, which reads 22.
    const float rest = 200.0f - accuracy - perfect;
    return std::clamp(int(rest), 1, 99);
}

void TavroGameResult::Start() {
    UpdateInfo();
    LevelModel* level = LevelModel::Current();
    std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    BannerAds* banner = resultBanner.get();
    if (!banner) {
        engine::Log::Error("TavroGameResult '" + gameObject()->path() + "': resultBanner is missing");
        return;
    }
    if (song) {
        const std::vector<std::shared_ptr<Song>> week = level->GetWeekSong(song->week);
        // The week of the song always holds it; the song itself stands in should that break.
        banner->id = "result-" + (week.empty() ? song : week.front())->singer;
    }
    banner->gameObject()->SetActive(true);
}

void TavroGameResult::UpdateInfo() {
    engine::Text* label = resultText.get();
    if (!label) {
        engine::Log::Error("TavroGameResult '" + gameObject()->path() + "': resultText is missing");
        return;
    }
    LevelModel* level = LevelModel::Current();
    std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    GameUIController* game = GameUIController::Current();
    if (!song || !game) {
        engine::Log::Warning("TavroGameResult: no current song or gameplay controller; the result stays empty");
        return;
    }
    const int score = game->currentScore();
    // The panel shows the best with this song's score in it, so the score is offered to the
    // stored best now: a Replay or Home from here keeps the best that was shown.
    GameHub::saveHighScore(song->id, score);
    const int best = std::max(GameHub::getHighScore(song->id), score);
    const float accuracy = game->GetAccuracy();
    const float perfect = game->GetPerfectPercent();
    label->text = song->singer + " - " + song->songName + "\nScore:" + StringUtils::getNumberDot(score) +
                  " - <color=#FBEF73>High score: " + StringUtils::getNumberDot(best) + "</color>\n<color=#FF5F5F>Misses:" +
                  std::to_string(game->currentMisses()) + "</color> - Accuracy:" + engine::text::formatFloatShortest(accuracy) +
                  "%\n<color=#4BCEFF>Top " + std::to_string(TopPercent(accuracy, perfect)) + "% player</color>";
}

}  // namespace game
