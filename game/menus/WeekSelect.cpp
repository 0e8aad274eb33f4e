/*
 * Draws the level model's current week and moves that week with the arrows. RefreshWeek reads the
 * week and reports whether it had songs or a banner to draw; step relies on that answer to skip
 * weeks that have neither. The position is held in the level model, so each step writes it there
 * before refreshing.
 */
#include "game/menus/WeekSelect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiActions.h"
#include "game/core/StringUtils.h"
#include "game/play/LevelController.h"

namespace game {
namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool isEmpty(const BannerData& entry) {
    // One set field is enough to make an entry count as a banner.
    return !entry.gameId && !entry.adsId && !entry.url && !entry.imageUrl && !entry.bgUrl && !entry.text && !entry.week;
}

}  // namespace

void WeekSelect::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        engine::UiActions::Register<WeekSelect>("NextWeek", &WeekSelect::NextWeek);
        engine::UiActions::Register<WeekSelect>("PrevWeek", &WeekSelect::PrevWeek);
        return true;
    }();
    (void)registered;
}

void WeekSelect::OnEnable() { RefreshWeek(); }

bool WeekSelect::RefreshWeek() {
    LevelController* level = LevelController::Instance.get();
    if (!level) {
        engine::Log::Warning("WeekSelect: no level model");
        return false;
    }
    const int w = level->currentWeek;
    const int unlocked = engine::StoredSettings::GetInt("current-week-unlock", 0);
    const auto songs = level->GetWeekSong(w);
    // The arrows are set before the early returns below, so they follow currentWeek even when
    // nothing else is redrawn.
    show(nextButton, w < level->GetMaxWeek());
    show(prevButton, w > 0);
    if (songs.empty()) {
        // Up to the last local week, missing songs mean there is nothing to show; only later weeks
        // look for a banner.
        if (w <= level->GetMaxWeekLocal()) return false;
        const int k = level->GetWeekBannerIndex();
        const auto& entries = BannerAds::weekBanners;
        // The negative test comes before the cast, since -1 as size_t would be a huge index.
        if (k < 0 || size_t(k) >= entries.size() || isEmpty(entries[size_t(k)])) return false;
        const BannerData& entry = entries[size_t(k)];
        engine::Log::Info("Show banner " + entry.ToJson());
        if (bannerAds) {
            bannerAds->SetData(entry);
            bannerAds->gameObject()->SetActive(true);
        }
        if (currentWeek) currentWeek->text = StringUtils::ToUpperUnicode(entry.week.value_or(""));
        // A promotion has no songs, best total or lock of its own: what the last story week
        // left there (its try button among them) would offer that week on this page.
        for (const auto& name : songNames)
            if (name) name->gameObject()->SetActive(false);
        if (highScore) highScore->gameObject()->SetActive(false);
        show(lockedObject, false);
        show(unlockedObject, false);
        return true;
    }
    if (bannerAds) bannerAds->gameObject()->SetActive(false);
    // With five text slots and three songs, slots 3 and 4 are hidden; songs beyond the last slot
    // are not shown.
    for (size_t i = 0; i < songNames.size(); ++i) {
        if (!songNames[i]) continue;
        const bool used = i < songs.size();
        songNames[i]->gameObject()->SetActive(used);
        if (used) songNames[i]->text = songs[i]->songName;
    }
    if (highScore) highScore->RefreshInfo("week-" + std::to_string(w));
    if (currentWeek) currentWeek->text = StringUtils::ToUpperUnicode(songs.front()->singer);
    // With a stored value of 2, week 2 is open and week 3 locked; with nothing stored, only week 0
    // is open.
    show(lockedObject, unlocked < w);
    show(unlockedObject, unlocked >= w);
    return true;
}

void WeekSelect::NextWeek() { step(+1); }
void WeekSelect::PrevWeek() { step(-1); }

void WeekSelect::step(int direction) {
    LevelController* level = LevelController::Instance.get();
    if (!level) return;
    const int shown = level->currentWeek;
    bool moved = false;
    // From week 4 with a maximum of 6, a week 5 that cannot be shown leads on to week 6 before
    // giving up.
    while (direction > 0 ? level->currentWeek < level->GetMaxWeek() : level->currentWeek > 0) {
        moved = true;
        level->currentWeek += direction;
        if (RefreshWeek()) return;
    }
    // Nothing further could be shown: the week stays the one on show, so Start and Try start
    // what the player sees.
    if (moved) {
        // The failed attempts left the arrows set for the last week tried, so the old week is
        // drawn again after it is restored.
        level->currentWeek = shown;
        RefreshWeek();
    }
}

}  // namespace game
