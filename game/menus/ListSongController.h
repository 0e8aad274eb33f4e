#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListViewDataSource.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BuiltInSongIds.h"
#include "game/core/CollectionUtils.h"
#include "game/core/Song.h"

namespace game {

class SongData;
class SongUI;

// The free-play song list: which songs its recycling list shows (every song with one notice
// row before the first song that ads can still unlock, the favourites, or an accent-free search
// by name and singer) and how each row is filled. Its two id lists are class-wide and constant,
// so the constants and the one-time unlock pass can read them before any list screen exists.
class ListSongController : public engine::Component, public engine::ListViewDataSource {
public:
    // The songs whose charts and tracks ship with the game, each named by its singer's and its
    // title's words, in the order of the content's song list; the first is the default song.
    // (The tutorial and "kelundo" ship too.)
    static constexpr auto BuiltInSongIds = builtin::SongIds;
    // Songs unlocked from the first start; membership ignores case.
    static constexpr std::array<std::string_view, 1> FreeSongIds{"tutorial"};

    static constexpr int LIST_ALL = 1;
    static constexpr int LIST_FAVORITE = 2;
    static constexpr int LIST_SEARCH = 3;
    static constexpr int LIST_ONLINE = 4;
    static constexpr int LIST_IDS = 5;
    static constexpr int kNoNotice = 9999;
    static constexpr const char* kNoticeId = "text_notice";
    static constexpr float kSongRowHeight = 400;
    static constexpr float kNoticeRowHeight = 120;
    // Before the free-play screen, whose first tab reads filteredSongs.
    static constexpr int kExecutionOrder = -20;

    // Shared by every list screen of the run.
    static inline std::vector<std::string> idListSongIds;
    static inline std::vector<std::shared_ptr<Song>> onlineSongs;
    static inline std::vector<std::shared_ptr<Song>> filteredSongs;  // the songs up to MaxWeekShown

    // Scene settings.
    engine::Ref<engine::RecyclingListView> scroller;
    engine::Ref<SongUI> songCellTemplate;
    engine::Ref<SongUI> noticeCellTemplate;
    engine::Ref<engine::Slider> scrollSlider;  // optional
    engine::Ref<engine::InputField> searchInput;
    engine::Ref<engine::Text> noResultText;
    engine::Ref<engine::GameObject> noResultPanel;
    std::shared_ptr<SongData> songData;  // unset: the hub's

    static void Fields(engine::FieldList<ListSongController>& f);
    static void RegisterActions();

    // Run-time state.
    int listMode = 0;  // never LIST_SEARCH: a search leaves the mode it started from
    std::vector<std::shared_ptr<Song>> shownSongs;
    int noticeIndex = kNoNotice;
    std::string lastSearchQuery;
    std::vector<std::shared_ptr<Song>> lastSearchResult;
    int savedStartIndex = 0;

    void Start() override;
    void OnDisable() override;

    // The list view's data source.
    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    void loadListSong(int mode, bool jump);
    std::vector<std::shared_ptr<Song>> SearchSongs(const std::string& query);
    void reloadData();
    void reload();

    // Scene handlers.
    void searchSong();
    void searchSongValueChange();
    void onToggleSearchBySongName(bool on);
    void onToggleSearchBySinger(bool on);
    void OnVerticalSlide(float value);
    void OnScrollRect(engine::Vector2 position);
    void unlockAllSong();

    // Lookups over the ordered song list.
    std::shared_ptr<Song> getSongByID(std::string_view id) const;
    std::shared_ptr<Song> getPreviousSong(std::string_view id) const;
    std::shared_ptr<Song> getNextSong(std::string_view id) const;
    int getStarOfLastSong(std::string_view id) const;
    int getStarOfNextSong(std::string_view id) const;
    int getFirstSongLock() const;
    static int GetSongIndex(std::string_view id);
    void AddSongById(std::string_view id);

    // Editor tool: rebuilds the song-data asset from the built-in songs' charts.
    static void UpdateNewSongData(SongData& data);
    // Editor and test mode: the built-in ids in a random order, ten a line, to the log.
    static std::string LogShuffledSongIds(const CollectionUtils::RandomSource& random = {});

    // Songs compared during the last search (what a narrowed search saves).
    size_t lastSearchComparisons() const { return searchComparisons_; }

private:
    static const std::vector<std::shared_ptr<Song>>& orderedSongs();
    void jumpTo(int row, bool glide);
    size_t searchComparisons_ = 0;
};

}  // namespace game
