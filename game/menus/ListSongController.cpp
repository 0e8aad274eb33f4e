/*
 * Fills the song list and answers lookups by id. Start collects the songs within the week limit in
 * filteredSongs; loadListSong builds shownSongs for one mode, and the recycling list reads that
 * vector back through GetNumberOfCells, GetCellViewSize and GetCellView. shownSongs and
 * noticeIndex therefore have to change together and be followed by a reload of the list. Lookups
 * by id work on the whole ordered list instead, so their positions are not row numbers.
 */
#include "game/menus/ListSongController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiActions.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/core/SongData.h"
#include "game/core/StringUtils.h"
#include "game/menus/SongUI.h"
#include "game/play/ChartData.h"
#include "game/play/LevelController.h"
#include "game/ui/ToastManager.h"

namespace game {
namespace {

constexpr const char* kNewSongsKey = "recent_add_new_songs";
constexpr float kContentDepth = 220;

void toast(const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message, false, nullptr);
}

// Changes only A to Z, so the bytes of multi-byte UTF-8 characters pass through as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `text` holds `lowerNeedle` (already lower case), comparing letters case-free; the
// accent-free texts are plain letters, so no copy of the text is made per song and keystroke.
bool containsLower(std::string_view text, std::string_view lowerNeedle) {
    if (lowerNeedle.empty()) return true;
    // Guards the subtraction below: sizes are unsigned, so a text shorter than the needle would
    // wrap round to a huge last start.
    if (text.size() < lowerNeedle.size()) return false;
    // The last start at which the needle still fits: "hello" and "lo" give 5 - 2 = 3, so starts 0
    // to 3 are tried and 3 matches.
    const size_t last = text.size() - lowerNeedle.size();
    for (size_t start = 0; start <= last; ++start) {
        size_t i = 0;
        while (i < lowerNeedle.size() && lowerAscii(text[start + i]) == lowerNeedle[i]) ++i;
        if (i == lowerNeedle.size()) return true;
    }
    return false;
}

std::string lowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

// Compares pointers, not ids: two Song objects with the same id count as different.
bool holds(const std::vector<std::shared_ptr<Song>>& list, const Song* song) {
    return std::any_of(list.begin(), list.end(), [song](const auto& s) { return s.get() == song; });
}

}  // namespace

void ListSongController::Fields(engine::FieldList<ListSongController>& f) {
    f("scroller", &ListSongController::scroller)("songCellTemplate", &ListSongController::songCellTemplate)(
        "noticeCellTemplate", &ListSongController::noticeCellTemplate)("scrollSlider", &ListSongController::scrollSlider)(
        "searchInput", &ListSongController::searchInput)("noResultText", &ListSongController::noResultText)(
        "noResultPanel", &ListSongController::noResultPanel)("songData", &ListSongController::songData);
}

void ListSongController::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<ListSongController>("searchSong", &ListSongController::searchSong);
        UiActions::Register<ListSongController>("searchSongValueChange", &ListSongController::searchSongValueChange);
        UiActions::Register<ListSongController>("onToggleSearchBySongName", &ListSongController::onToggleSearchBySongName);
        UiActions::Register<ListSongController>("onToggleSearchBySinger", &ListSongController::onToggleSearchBySinger);
        UiActions::Register<ListSongController>("OnVerticalSlide", &ListSongController::OnVerticalSlide);
        UiActions::Register<ListSongController>("unlockAllSong", &ListSongController::unlockAllSong);
        return true;
    }();
    (void)registered;
}

const std::vector<std::shared_ptr<Song>>& ListSongController::orderedSongs() {
    // Static, so the returned reference stays valid when there is no level controller.
    static const std::vector<std::shared_ptr<Song>> none;
    LevelController* level = LevelController::Instance.get();
    return level ? level->listLevel : none;
}

void ListSongController::Start() {
    if (!songData)
        if (GameHub* hub = GameHub::Current()) songData = hub->songAsset();
    if (engine::Application::isEditor() && GameConstants::IsTestMode) LogShuffledSongIds();
    if (scroller) scroller->onScrolled().AddListener([this](engine::Vector2 position) { OnScrollRect(position); }, this);
    if (scrollSlider) scrollSlider->onValueChanged.AddListener([this](float value) { OnVerticalSlide(value); }, this);
    // Accent-free copies once per screen, not per keystroke; the names of each song's stored
    // progress once per run, not per row shown.
    GameHub* hub = GameHub::Current();
    // Covers the whole ordered list, not just the songs within the week limit, because SearchSongs
    // starts from the whole list and reads the accent-free texts.
    for (const auto& song : orderedSongs()) {
        song->UpdateUnicodeNames();
        if (hub) hub->prepareSongKeys(song->id);
        song->Character2Key();
    }
    // filteredSongs feeds the all-songs and favourite modes; search and the id list read the full
    // ordered list and so ignore the week limit.
    filteredSongs.clear();
    for (const auto& song : orderedSongs())
        if (song->week <= GameConstants::MaxWeekShown) filteredSongs.push_back(song);
    reloadData();
}

void ListSongController::OnDisable() {
    // reloadData uses this index to return to about the same place.
    if (scroller) savedStartIndex = scroller->StartCellViewIndex();
}

int ListSongController::GetNumberOfCells(engine::RecyclingListView&) { return int(shownSongs.size()); }

float ListSongController::GetCellViewSize(engine::RecyclingListView&, int dataIndex) {
    return dataIndex == noticeIndex ? kNoticeRowHeight : kSongRowHeight;
}

engine::ListCellView* ListSongController::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    if (dataIndex < 0 || size_t(dataIndex) >= shownSongs.size()) return nullptr;
    const std::shared_ptr<Song>& song = shownSongs[size_t(dataIndex)];
    // The notice is a Song made up in loadListSong, so it has to be caught before the hub is asked
    // about its id as if it were a real song.
    if (song->id == kNoticeId) return list.getCellView(noticeCellTemplate.get());
    // The cast is unchecked and relies on songCellTemplate being a SongUI.
    auto* row = static_cast<SongUI*>(list.getCellView(songCellTemplate.get()));
    if (!row) return nullptr;
    GameHub* hub = GameHub::Current();
    if (!hub) {
        engine::Log::Error("ListSongController: no GameStatic; row " + std::to_string(dataIndex) + " stays empty");
        return row;
    }
    // An online song that costs no ads counts as unlocked without asking the hub; for the others
    // the hub decides.
    const bool unlocked = (song->IsOnline && song->costAds == 0) || hub->isSongUnlock(song->id);
    const int stars = GameHub::getHighScoreStar(song->id);
    // Online songs carry their own price, while the price of the others depends on how many songs
    // are unlocked so far, so it is worked out for each row drawn.
    const int adsNeeded = song->IsOnline ? song->costAds : hub->getNumberAdsNeedToUnLock(hub->getTotalNumberSongUnlock());
    // With 3 ads needed and 1 recorded for the song, 2 are left; a song flagged as unlocked shows
    // 0.
    const int adsLeft = song->unlock ? 0 : adsNeeded - hub->getNumberAdsOfSong(song->id);
    // The notice takes no number: with it in row 3, rows 0 to 2 show 1 to 3 and row 4 shows 4.
    const int number = dataIndex < noticeIndex ? dataIndex + 1 : dataIndex;
    row->SetInfo(std::to_string(number), song, stars, adsLeft, hub->isFavoriteSong(song->id), unlocked, adsNeeded);
    return row;
}

void ListSongController::loadListSong(int mode, bool jump) {
    // listMode holds the last tab's mode and search never changes it, so emptying the search field
    // brings that tab's list back. This also guarantees that searchInput is set and has text in
    // the LIST_SEARCH case.
    if (mode == LIST_SEARCH && (!searchInput || searchInput->text().empty())) mode = listMode;
    // Hidden for every mode first; only a search without results shows them again.
    if (noResultPanel) noResultPanel->SetActive(false);
    if (noResultText) noResultText->gameObject()->SetActive(false);
    shownSongs.clear();
    // Reset together with the rows: an index left over from the all-songs mode would give the
    // notice's height to a song row.
    noticeIndex = kNoNotice;
    int firstLock = 0;
    GameHub* hub = GameHub::Current();
    switch (mode) {
        case LIST_ALL: {
            listMode = LIST_ALL;
            if (!hub) {
                engine::Log::Error("ListSongController: no GameStatic; the song list is empty");
                break;
            }
            const int stars = GameConstants::StarsToUnlockSong;
            for (size_t k = 0; k < filteredSongs.size(); ++k) {
                const auto& song = filteredSongs[k];
                // The notice goes before the first song that is locked, still needs an ad and is
                // below the star mark, as is the song before it. If song 4 is the first to meet
                // all this, the notice becomes row 4 and the song row 5. Testing k >= 1 early
                // keeps the look at k - 1 in range.
                if (noticeIndex == kNoNotice && k >= 1 && !hub->isSongUnlock(song->id) &&
                    GameConstants::AdsToUnlockSong - hub->getNumberAdsOfSong(song->id) >= 1 &&
                    GameHub::getHighScoreStar(song->id) < stars &&
                    GameHub::getHighScoreStar(filteredSongs[k - 1]->id) < stars) {
                    shownSongs.push_back(std::make_shared<Song>(kNoticeId, "", "", "", false, false, true, true));
                    // Exactly k songs were pushed before the notice, so k is also its row; this
                    // holds because only one notice is added.
                    noticeIndex = int(k);
                }
                shownSongs.push_back(song);
            }
            firstLock = hub->getFirstSongLock();
            break;
        }
        case LIST_FAVORITE:
            listMode = LIST_FAVORITE;
            // Without a hub no favourites are known and the list stays empty. A song object found
            // twice gets one row.
            if (hub)
                for (const auto& song : filteredSongs)
                    if (hub->isFavoriteSong(song->id) && !holds(shownSongs, song.get())) shownSongs.push_back(song);
            break;
        case LIST_SEARCH:
            shownSongs = SearchSongs(searchInput->text());
            if (shownSongs.empty()) {
                if (noResultText) noResultText->gameObject()->SetActive(true);
                if (noResultPanel) noResultPanel->SetActive(true);
            }
            break;
        case LIST_ONLINE:
            toast("Cần mạng để chơi bài hát trong khu vực này !!!");
            listMode = LIST_ONLINE;
            shownSongs = onlineSongs;
            break;
        case LIST_IDS:
            listMode = LIST_IDS;
            // Rows follow the order of the ids. An id that matches no ordered song is skipped, and
            // a repeated id gives a repeated row.
            for (const auto& id : idListSongIds) AddSongById(id);
            break;
        default:
            break;  // before the first tab: nothing to show
    }
    if (scroller) {
        // The source is set before the reload, and both come after the switch, when shownSongs and
        // noticeIndex are final.
        scroller->setDataSource(this);
        scroller->ReloadData();
        if (engine::ScrollRect* scroll = scroller->scrollRect(); scroll && scroll->content) {
            engine::Vector3 p = scroll->content->gameObject()->transform().localPosition();
            // Only the depth is changed; x and y are kept, as they carry the scroll position.
            scroll->content->gameObject()->transform().setLocalPosition({p.x, p.y, kContentDepth});
        }
    }
    // A one-time flag, deleted in whichever mode comes first. The message depends on listMode
    // rather than mode, so a search made from the all-songs tab shows it too.
    if (engine::StoredSettings::GetInt(kNewSongsKey, 0) == 1) {
        engine::StoredSettings::DeleteKey(kNewSongsKey);
        if (listMode == LIST_ALL) {
            jumpTo(0, false);
            toast("New songs update!!!");
            return;
        }
    }
    // Leaves two rows in view above the target: a first lock of 10 aims at row 8, and 1 gives -1,
    // raised to 0. Modes other than all-songs leave firstLock at 0 and start at the top.
    if (mode == LIST_ALL && jump && firstLock > 0) jumpTo(std::max(firstLock - 2, 0), true);
    else jumpTo(0, false);
}

// Scrolls to a row, gliding or at once. With 5 rows a target of 8 becomes 4; with no rows the
// inner max turns -1 into 0.
void ListSongController::jumpTo(int row, bool glide) {
    if (!scroller) return;
    // The first locked song's index counts songs of the whole ordered list, which a lowered
    // week limit or the notice row shift: never aim past the last row.
    row = std::min(row, std::max(int(shownSongs.size()) - 1, 0));
    if (glide) scroller->JumpToDataIndex(row, 0, 0, true, engine::ListTween::EaseInOutQuad, 0);
    else scroller->JumpToDataIndex(row, 0, 0, true);
}

// Returns the name matches first, then the songs that match by singer only, each group in the
// order of the source.
std::vector<std::shared_ptr<Song>> ListSongController::SearchSongs(const std::string& query) {
    const std::string q = StringUtils::ConvertStringToUnUnicode(query);
    const std::string needle = lowerCopy(q);
    // A text that holds the longer query also holds the shorter one inside it, so "lov" after "lo"
    // needs to scan only the last result, while "la" starts again from the full list. This test
    // heeds case, so "LOV" after "lo" merely costs a full scan.
    const bool narrowed = !lastSearchQuery.empty() && q.find(lastSearchQuery) != std::string::npos;
    const std::vector<std::shared_ptr<Song>>& source = narrowed ? lastSearchResult : orderedSongs();
    std::vector<std::shared_ptr<Song>> result;
    result.reserve(source.size());
    // Each song is in the source once: a singer match is new exactly when its name did not match.
    std::vector<char> nameMatched(source.size(), 0);
    for (size_t i = 0; i < source.size(); ++i)
        if (containsLower(source[i]->songNameUnicode, needle)) {
            result.push_back(source[i]);
            nameMatched[i] = 1;
        }
    for (size_t i = 0; i < source.size(); ++i)
        if (!nameMatched[i] && containsLower(source[i]->singerUnicode, needle)) result.push_back(source[i]);
    // Read before lastSearchResult is assigned: in a narrowed search source refers to that very
    // vector, whose size would then be the new result's.
    searchComparisons_ = source.size();
    lastSearchResult = result;
    lastSearchQuery = q;
    return result;
}

void ListSongController::reloadData() {
    // Read before loadListSong, which deletes the key.
    const int newSongs = engine::StoredSettings::GetInt(kNewSongsKey, 0);
    loadListSong(listMode, false);
    // Skipped when new songs were flagged, so that a jump to the top made for them is not undone.
    // Otherwise a saved index of 6 needs an end index of at least 7 and lands on row 7.
    if (newSongs != 1 && scroller && scroller->EndCellViewIndex() >= savedStartIndex + 1)
        scroller->JumpToDataIndex(savedStartIndex + 1, 0, 0, true);
}

void ListSongController::reload() {
    // Has the list read the present shownSongs again without rebuilding them, which is enough when
    // only the state of the rows has changed.
    if (scroller) scroller->ReloadData();
}

void ListSongController::searchSong() { loadListSong(LIST_SEARCH, false); }
void ListSongController::searchSongValueChange() { loadListSong(LIST_SEARCH, false); }
// An empty last query turns narrowing off, so the next search scans the full list.
void ListSongController::onToggleSearchBySongName(bool) { lastSearchQuery.clear(); }
void ListSongController::onToggleSearchBySinger(bool) { lastSearchQuery.clear(); }

namespace {
// The slider and the list move each other: a move that one of them makes while following the
// other must not be echoed back.
bool followingScroll = false;
}  // namespace

void ListSongController::OnVerticalSlide(float value) {
    if (!scroller || followingScroll) return;
    if (engine::ScrollRect* scroll = scroller->scrollRect()) {
        // Setting the position can raise the scroll event during the call; OnScrollRect then sees
        // the flag and returns instead of moving the slider back.
        followingScroll = true;
        scroll->setVerticalNormalizedPosition(value);
        followingScroll = false;
    }
}

void ListSongController::OnScrollRect(engine::Vector2) {
    if (!scrollSlider || !scroller || !scroller->isVertical() || followingScroll) return;
    if (engine::ScrollRect* scroll = scroller->scrollRect()) {
        // The same guard in the other direction: setValue can raise the slider's event, and
        // OnVerticalSlide has to ignore it.
        followingScroll = true;
        scrollSlider->setValue(scroll->verticalNormalizedPosition());
        followingScroll = false;
    }
}

void ListSongController::unlockAllSong() {
    if (!songData) {
        engine::Log::Error("Song Data is null");
        return;
    }
    // Includes the songs beyond the week limit, which the list itself does not show.
    if (GameHub* hub = GameHub::Current())
        for (const auto& song : orderedSongs()) hub->setSongStatus(song->id, 1);
    // Switches to the all-songs mode whichever mode was open, and works out the notice's place
    // anew from the changed states.
    loadListSong(LIST_ALL, true);
}

std::shared_ptr<Song> ListSongController::getSongByID(std::string_view id) const {
    // The ordered songs come first, so they win over an online song with the same id.
    for (const auto& song : orderedSongs())
        if (song->id == id) return song;
    for (const auto& song : onlineSongs)
        if (song->id == id) return song;
    return nullptr;
}

std::shared_ptr<Song> ListSongController::getPreviousSong(std::string_view id) const {
    const int index = GetSongIndex(id);
    // One test covers two cases: index 0 has no song before it, and -1 means the id is unknown.
    return index > 0 ? orderedSongs()[size_t(index) - 1] : nullptr;
}

std::shared_ptr<Song> ListSongController::getNextSong(std::string_view id) const {
    const int index = GetSongIndex(id);
    const auto& list = orderedSongs();
    // The sign test has to come first: for an unknown id, -1 would wrap round to 0 after the
    // addition and return the first song.
    return index >= 0 && size_t(index) + 1 < list.size() ? list[size_t(index) + 1] : nullptr;
}

int ListSongController::getStarOfLastSong(std::string_view id) const {
    auto song = getPreviousSong(id);
    // A result of 0 can mean either no stars or no previous song.
    return song ? GameHub::getHighScoreStar(song->id) : 0;
}

int ListSongController::getStarOfNextSong(std::string_view id) const {
    auto song = getNextSong(id);
    return song ? GameHub::getHighScoreStar(song->id) : 0;
}

int ListSongController::getFirstSongLock() const {
    GameHub* hub = GameHub::Current();
    return hub ? hub->getFirstSongLock() : 0;
}

// Gives the place in the full ordered list, or -1; it is not a row of shownSongs, which may be
// filtered or hold the notice.
int ListSongController::GetSongIndex(std::string_view id) {
    const auto& list = orderedSongs();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == id) return int(i);
    return -1;
}

void ListSongController::AddSongById(std::string_view id) {
    for (const auto& song : orderedSongs())
        if (song->id == id) {
            shownSongs.push_back(song);
            return;
        }
}

void ListSongController::UpdateNewSongData(SongData& data) {
    // Emptied first, so running this twice does not enter every song twice.
    data.ClearSongs();
    for (std::string_view id : BuiltInSongIds) {
        // The chart is loaded only for its song name and singer and is dropped after each pass.
        ChartData chart(id, id);
        data.AddSong(chart.songName, std::string(id), chart.singer, std::string(id));
    }
}

// Draws ids at random without putting them back, so each built-in id appears exactly once in the
// logged and returned text.
std::string ListSongController::LogShuffledSongIds(const CollectionUtils::RandomSource& random) {
    std::vector<std::string_view> remaining(BuiltInSongIds.begin(), BuiltInSongIds.end());
    std::string text;
    while (!remaining.empty()) {
        const int n = int(remaining.size());
        int k = random ? random(n) : CollectionUtils::NextShared(n);
        // A source passed in by the caller may return any number; the clamp keeps the index inside
        // the remaining ids.
        k = std::clamp(k, 0, n - 1);
        text.append("\"").append(remaining[size_t(k)]).append("\",");
        // n counts down, so lines break when 19 or 9 ids are left, this one included. With 25 ids
        // that is after the 7th and 17th, giving lines of 7, 10 and 8.
        if (n % 10 == 9) text += "\n";
        remaining.erase(remaining.begin() + k);
    }
    engine::Log::Info(text);
    return text;
}

}  // namespace game
