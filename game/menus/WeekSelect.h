#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/online/BannerAds.h"
#include "game/ingame/HighScore.h"

namespace game {

// The story week panel of the mode select: the songs, title, best total and lock of the level
// model's current week, and arrows through the story weeks and then the promotion weeks, whose
// banners it shows instead of songs. The week on show is the level model's, so the screen's
// start and try buttons start exactly that week.
class WeekSelect : public engine::Component {
public:
    engine::Ref<HighScore> highScore;
    std::vector<engine::Ref<engine::Text>> songNames;
    engine::Ref<engine::Text> currentWeek;  // the title
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> prevButton;
    engine::Ref<engine::GameObject> lockedObject;
    engine::Ref<engine::GameObject> unlockedObject;
    engine::Ref<BannerAds> bannerAds;

    static void Fields(engine::FieldList<WeekSelect>& f) {
        f("highScore", &WeekSelect::highScore)("songNames", &WeekSelect::songNames)("currentWeek", &WeekSelect::currentWeek)(
            "nextButton", &WeekSelect::nextButton)("prevButton", &WeekSelect::prevButton)(
            "lockedObject", &WeekSelect::lockedObject)("unlockedObject", &WeekSelect::unlockedObject)(
            "bannerAds", &WeekSelect::bannerAds);
    }
    static void RegisterActions();

    void OnEnable() override;
    // False when the current week cannot be shown (no songs and no banner); only the arrows change then.
    bool RefreshWeek();
    void NextWeek();
    void PrevWeek();

private:
    void step(int direction);
};

}  // namespace game
