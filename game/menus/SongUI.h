#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/Text.h"
#include "game/menus/SelectMode.h"
#include "game/menus/SwapCharacterSelect.h"
#include "game/menus/TabHeader.h"

namespace game {

class Song;

// One row of the free-play song list: number, name, singer, stars, best score and heart, and
// either the play controls of an unlocked song or its lock with the ads still needed. Play
// starts the song in free play with the row's difficulty and side; each watched unlock ad
// counts toward the unlock and plays the song once. The unlocked-song popup shows a song
// through updateInfo.
class SongUI : public engine::ListCellView {
public:
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> singerText;  // optional for updateInfo
    engine::Ref<engine::Text> voteText;
    engine::Ref<engine::Text> noVoteText;
    std::vector<engine::Ref<engine::GameObject>> starObjects;
    engine::Ref<TabHeader> favoriteHeader;
    engine::Ref<engine::GameObject> difficultyCaption;  // holds a text label
    engine::Ref<engine::GameObject> playGroup;
    engine::Ref<engine::GameObject> lockedGroup;
    engine::Ref<engine::GameObject> adUnlockGroup;
    engine::Ref<engine::GameObject> rowBody;
    engine::Ref<engine::Text> adsLeftText;
    engine::Ref<engine::Image> tintImage;
    engine::Ref<engine::Image> unlockedImage;  // optional
    std::vector<engine::Color> lockTints;     // [0] locked, [1] unlocked
    engine::Ref<engine::Image> discImage;      // optional
    engine::Ref<SelectMode> selectMode;
    engine::Ref<SwapCharacterSelect> swapCharacterSelect;

    static void Fields(engine::FieldList<SongUI>& f);
    static void RegisterActions();

    // Row state.
    std::shared_ptr<Song> song;
    std::string songId;
    int adsNeeded = 0;

    void OnEnable() override;

    void SetInfo(const std::string& number, std::shared_ptr<Song> song, int stars, int adsLeft, bool favourite, bool unlocked,
                 int adsNeeded);
    void SetInfo(const std::string& number, const std::string& name, const std::string& singer, int stars,
                 const std::string& id, int adsLeft, bool favourite, bool unlocked, int adsNeeded);
    void updateInfo(std::shared_ptr<Song> song);
    void ShowLockState(bool unlocked, int adsLeft);

    // Buttons.
    void Play();
    void viewAdsToUnlock();
    void toggleLikeSong();
    void ShowLeaderBoard() {}
    void DownloadSong() {}
    void SetVoteNumber(int n);

    // Starts `chosen` (the row's song, or the song an unlock ad was asked for) in free play.
    void PlaySong(const std::shared_ptr<Song>& chosen);
    // The unlock ad paid out for `pressed`, with the ads needed as the row showed at the press.
    void OnUnlockAdRewarded(const std::shared_ptr<Song>& pressed, int neededAtPress);

    // Whether a song start is under way (its wait, or the interstitial before "Game"); Play
    // does nothing meanwhile. Once the start has ended, loaded or not, Play starts again.
    static bool songStarting() { return songStart_.isRunning(); }

private:
    void showStars(int stars);
    // Counts one watched ad toward `pressed`; true when that unlocked it.
    bool countUnlockAd(const std::shared_ptr<Song>& pressed, int neededAtPress);
    bool shows(const std::shared_ptr<Song>& other) const { return other && other == song; }

    // The wait after the tap, then "Game" at once or behind an interstitial; it ends once
    // "Game" has been asked for.
    static engine::Routine DelayLoadGame();

    // Not a routine of the row: the list switches off a row that glides out of view, which
    // would end it with the screen covered and silent.
    static inline engine::RoutineHandle songStart_;
};

}  // namespace game
