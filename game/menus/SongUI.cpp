/*
 * Fills a song row and carries its button presses on to a level start or a rewarded ad. SetInfo
 * binds the data, and ShowLockState then switches between the play controls and the lock. Play and
 * a paid-out unlock ad both end in PlaySong, which writes difficulty and side into the level model
 * and starts a routine that asks for the "Game" scene. The handle of that routine is static, so
 * one start blocks the others from every row. The list reuses rows, so ad results carry the song
 * that was pressed and redraw the lock only if the row still shows that song.
 */
#include "game/menus/SongUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/core/PlayStats.h"
#include "game/core/RoutineRunner.h"
#include "game/core/Song.h"
#include "game/core/StoredCounter.h"
#include "game/ingame/HighScore.h"
#include "game/ingame/InGameAds.h"
#include "game/menus/ListSongController.h"
#include "game/menus/SongDiscAvatar.h"
#include "game/play/LevelController.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/SceneTransition.h"
#include "game/ui/ToastManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

void toast(const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message, false, nullptr);
}

// An unset reference is skipped, so a row layout may leave out any of the optional objects.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Logs the name of the calling operation when there is no hub; the callers then return before they
// have changed anything.
GameHub* hub(const char* operation) {
    GameHub* found = GameHub::Current();
    if (!found) engine::Log::Warning(std::string("SongUI.") + operation + ": no GameStatic");
    return found;
}

// A null source empties the target, so a row bound to no song does not keep the text of the one
// before.
void assignOrClear(std::string& to, const std::string* from) {
    if (from) to = *from;
    else to.clear();
}

void designEvent(const std::string& name) { sdk::Services::analytics().designEvent(name); }

}  // namespace

void SongUI::Fields(engine::FieldList<SongUI>& f) {
    cellFields(f);
    f("numberText", &SongUI::numberText)("nameText", &SongUI::nameText)("singerText", &SongUI::singerText)(
        "voteText", &SongUI::voteText)("noVoteText", &SongUI::noVoteText)("starObjects", &SongUI::starObjects)(
        "favoriteHeader", &SongUI::favoriteHeader)("difficultyCaption", &SongUI::difficultyCaption)(
        "playGroup", &SongUI::playGroup)("lockedGroup", &SongUI::lockedGroup)("adUnlockGroup", &SongUI::adUnlockGroup)(
        "rowBody", &SongUI::rowBody)("adsLeftText", &SongUI::adsLeftText)("tintImage", &SongUI::tintImage)(
        "unlockedImage", &SongUI::unlockedImage)("lockTints", &SongUI::lockTints)("discImage", &SongUI::discImage)(
        "selectMode", &SongUI::selectMode)("swapCharacterSelect", &SongUI::swapCharacterSelect);
}

void SongUI::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<SongUI>("Play", &SongUI::Play);
        UiActions::Register<SongUI>("viewAdsToUnlock", &SongUI::viewAdsToUnlock);
        UiActions::Register<SongUI>("toggleLikeSong", &SongUI::toggleLikeSong);
        UiActions::Register<SongUI>("ShowLeaderBoard", &SongUI::ShowLeaderBoard);
        UiActions::Register<SongUI>("DownloadSong", &SongUI::DownloadSong);
        return true;
    }();
    (void)registered;
}

// Reads the stars afresh by songId whenever the row is switched on, replacing the number SetInfo
// was given.
void SongUI::OnEnable() { showStars(GameHub::getHighScoreStar(songId)); }

void SongUI::showStars(int stars) {
    // With 2 stars and three objects, indices 0 and 1 go on and 2 goes off. Zero switches all of
    // them off, and a number above the list size lights them all.
    for (size_t k = 0; k < starObjects.size(); ++k) show(starObjects[k], int(k) < stars);
}

void SongUI::SetInfo(const std::string& number, std::shared_ptr<Song> song_, int stars, int adsLeft, bool favourite,
                     bool unlocked, int adsNeeded_) {
    // Stored before anything else: the id, the names and the side choice below are all read from
    // the member, and the parameter is empty after the move.
    song = std::move(song_);
    // Copied into the strings the row already has, which keep their room: a row bound again
    // and again allocates nothing.
    assignOrClear(songId, song ? &song->id : nullptr);
    if (numberText) numberText->text = number;
    if (nameText) assignOrClear(nameText->text, song ? &song->songName : nullptr);
    if (singerText) assignOrClear(singerText->text, song ? &song->singer : nullptr);
    showStars(stars);
    if (favoriteHeader) favoriteHeader->setActive(favourite);
    ShowLockState(unlocked, adsLeft);
    // The total for the song, not what is left. countUnlockAd takes the stored number of watched
    // ads off it, while adsLeft above is only displayed.
    adsNeeded = adsNeeded_;
    // The best score is looked up by the songId set above; a row without this child or its
    // component simply goes without.
    if (engine::GameObject* child = gameObject()->Find("Highscore"))
        if (auto* highScore = child->GetComponent<HighScore>()) highScore->RefreshInfo(songId);
    // Init also puts the choice back to the player's own side, so a reused row does not carry over
    // a swap made for its earlier song.
    if (swapCharacterSelect) swapCharacterSelect->Init(song);
}

// Fills the row from plain values and leaves `song`, the best score and the side choice as they
// were. Play and viewAdsToUnlock work on `song`, toggleLikeSong on the id set here.
void SongUI::SetInfo(const std::string& number, const std::string& name, const std::string& singer, int stars,
                     const std::string& id, int adsLeft, bool favourite, bool unlocked, int adsNeeded_) {
    songId = id;
    if (numberText) numberText->text = number;
    if (nameText) nameText->text = name;
    if (singerText) singerText->text = singer;
    showStars(stars);
    if (favoriteHeader) favoriteHeader->setActive(favourite);
    ShowLockState(unlocked, adsLeft);
    adsNeeded = adsNeeded_;
}

// Changes the song, its texts and the disc picture, and leaves stars, heart, lock state and
// adsNeeded alone. A null song gives empty texts and an empty id.
void SongUI::updateInfo(std::shared_ptr<Song> song_) {
    song = std::move(song_);
    songId = song ? song->id : "";
    if (nameText) nameText->text = song ? song->songName : "";
    if (singerText) singerText->text = song ? song->singer : "";
    // The picture is looked up by songId, so this has to follow the assignment above.
    if (discImage)
        if (SongDiscAvatar* avatar = SongDiscAvatar::Instance.get()) discImage->sprite = avatar->getAvatar(songId);
}

void SongUI::ShowLockState(bool unlocked, int adsLeft) {
    const size_t tint = unlocked ? 1 : 0;
    if (!unlocked && adsLeft < 1) adsLeft = 1;  // the next ad unlocks it, whatever was counted before
    // Written for a locked row only. With adsLeft 0 the line above has raised it to 1, so the
    // label reads "x1", not "x0".
    if (!unlocked && adsLeftText) adsLeftText->text = "x" + std::to_string(adsLeft);
    show(playGroup, unlocked);
    show(lockedGroup, !unlocked);
    show(adUnlockGroup, !unlocked);
    // A tint list too short for the index leaves the colour as it is instead of reading past the
    // end.
    if (tintImage && tint < lockTints.size()) tintImage->color = lockTints[tint];
    if (unlockedImage) unlockedImage->gameObject()->SetActive(unlocked);
    if (difficultyCaption)
        if (auto* caption = difficultyCaption->GetComponentInChildren<engine::Text>(true)) caption->text = "Difficult";
    show(rowBody, true);
}

void SongUI::Play() { PlaySong(song); }

// Checks the song, a start already under way and the level model before it changes anything, so a
// refused start leaves level, music and screen as they were.
void SongUI::PlaySong(const std::shared_ptr<Song>& chosen) {
    if (!chosen) {
        engine::Log::Error("Song :: " + songId + " undefined!!!");
        return;
    }
    // One start at a time: "Game" loads once, however often rows are tapped during the wait.
    if (songStarting()) return;
    LevelController* level = LevelController::Instance.get();
    if (!level) {
        engine::Log::Error("SongUI: no level model; " + chosen->id + " cannot start");
        return;
    }
    // Difficulty and side are written before StartGame, so they are in place when the level
    // starts. Without a selector the level keeps the difficulty it has.
    level->difficulty = Difficulty(selectMode ? selectMode->currentMode : int(level->difficulty));
    // The side belongs to the song the row shows; a song started for an ad of a row that has
    // moved on plays on the player's side.
    level->isSwapCharacter = shows(chosen) && swapCharacterSelect && swapCharacterSelect->isSwapCharacter;
    level->StartGame(PlayMode::FreePlay, chosen->id, false);
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("confirmMenu", "", -1);
    }
    AlphaLoading::Instance()->StartLoading();
    // Keeping the handle is what makes songStarting() true until the routine ends; the check above
    // relies on it.
    songStart_ = RoutineRunner::StartRoutine(DelayLoadGame());
    if (!songStart_.valid()) engine::Log::Error("SongUI: the start of " + chosen->id + " could not be scheduled");
    designEvent("FreePlay:PlaySong:" + chosen->id);
}

engine::Routine SongUI::DelayLoadGame() {
    co_await engine::WaitForSeconds{SceneTransition::kMenuWaitSeconds};
    // Shared, because the callbacks handed to the ads keep their own copies, and a late one may
    // run after this routine and its locals are gone.
    auto asked = std::make_shared<bool>(false);
    // A network may report no ad and then a close as well: "Game" is asked for once.
    auto loadGame = [asked] {
        if (*asked) return;
        *asked = true;
        engine::SceneManager::LoadScene("Game");
    };
    // The play count is read when the second is over.
    if (PlayStats::GetGamePlayCount() < GameConstants::LaunchesBeforeMenuInterstitial) {
        loadGame();
    } else {
        InGameAds::Current()->ShowAdsAndLoading(
            false, [loadGame](bool adShown) {
                // When an ad did show, this callback does nothing and the load waits for the last
                // one, loadGame itself.
                if (!adShown) loadGame();
            },
            loadGame);
    }
    // Still under way while an interstitial shows: a tap behind it must not start a second song.
    while (!*asked) co_await engine::NextFrame{};
}

// Stores one more watched ad and works out what is left from the total at the press. With 3 needed
// and 1 watched before, left is 3 - 1 - 1 = 1 and the song stays locked; with 2 watched before,
// left is 0 and it unlocks. Without a hub nothing is counted and the result is false.
bool SongUI::countUnlockAd(const std::shared_ptr<Song>& pressed, int neededAtPress) {
    GameHub* progress = hub("viewAdsToUnlock");
    if (!progress) return false;
    const int watched = progress->getNumberAdsOfSong(pressed->id);
    progress->setNumberAdsOfSong(pressed->id, StoredCounter::Next(watched));
    // `watched` was read before the store above, so the ad just seen is taken off separately.
    const int left = neededAtPress - watched - 1;
    if (left > 0) {
        // The row may show another song by now; the count is still stored for `pressed`, but its
        // lock must not be drawn on that other song.
        if (shows(pressed)) ShowLockState(false, left);
        return false;
    }
    progress->setSongStatus(pressed->id, 1);
    progress->setLastSongsUnlock(pressed->id);
    progress->countTotalNumberSongUnlock();
    // The 0 is not displayed, since ShowLockState writes the number for locked rows only.
    if (shows(pressed)) ShowLockState(true, 0);
    return true;
}

void SongUI::viewAdsToUnlock() {
    if (!song) {
        engine::Log::Error("Song :: " + songId + " undefined!!!");
        return;
    }
    // Song and total are copied at the press, because the list may bind this row to another song
    // while the ad is on screen.
    std::shared_ptr<Song> pressed = song;
    const int neededAtPress = adsNeeded;
    // Test mode counts the press as a watched ad without showing one. While ads are still missing
    // the song plays; the press that unlocks it reloads the list instead and starts nothing.
    if (GameConstants::IsTestMode) {
        if (!countUnlockAd(pressed, neededAtPress)) {
            PlaySong(pressed);
            return;
        }
        if (GameHub* progress = GameHub::Current())
            if (auto* list = dynamic_cast<ListSongController*>(progress->songList())) list->loadListSong(list->listMode, true);
        return;
    }
    // An outcome for a row that is gone by then is dropped.
    engine::Ref<SongUI> self(this);
    // The third callback, where SwapCharacterSelect reports a skipped ad, is left null: this row
    // shows no message for it.
    InGameAds::Current()->ShowRewardedAd(
        [self, pressed, neededAtPress] {
            if (self) self->OnUnlockAdRewarded(pressed, neededAtPress);
        },
        [self] {
            if (!self) return;
            engine::Log::Info("No ads avaiable now");
            toast("No ads! Please try again later!");
        },
        nullptr, false);
}

// Plays the song whether or not this ad completed the unlock. Counting comes first, so the ad
// still counts when PlaySong declines because another start is under way.
void SongUI::OnUnlockAdRewarded(const std::shared_ptr<Song>& pressed, int neededAtPress) {
    if (!pressed) return;
    if (countUnlockAd(pressed, neededAtPress)) toast("Unlock song success!");
    PlaySong(pressed);
    designEvent("FreePlay:WatchAds:" + pressed->id);
}

void SongUI::toggleLikeSong() {
    GameHub* progress = hub("toggleLikeSong");
    if (!progress) return;
    // Read once before the write, as heart, stored value and message all follow from it: a
    // favourite gets its heart switched off, 0 stored and the removal message.
    const bool was = progress->isFavoriteSong(songId);
    if (favoriteHeader) favoriteHeader->setActive(!was);
    progress->setFavoriteSong(songId, was ? 0 : 1);
    toast(was ? "Xoá khỏi yêu thích!" : "Thêm bài hát vào yêu thích thành công !");
}

// The count and the "no vote" label exclude each other. Once this is called the count shows, even
// for 0.
void SongUI::SetVoteNumber(int n) {
    if (voteText) {
        voteText->gameObject()->SetActive(true);
        voteText->text = std::to_string(n) + " Yêu cầu";
    }
    if (noVoteText) noVoteText->gameObject()->SetActive(false);
}

}  // namespace game
