/*
 * Checks the song list mostly with made-up songs whose lock state, watched ads and week are set
 * for each case: where the notice row goes, where a tab load scrolls to, and what a search finds
 * and how many songs it scans. The states are set in the callback given to open(), before
 * loadListSong() reads them, and a step follows before the visible rows are checked. Other checks
 * compare the built-in ids with the shipped song data and are skipped when the build has none.
 */
#include "game/menus/ListSongController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LogCapture.h"
#include "SongListFixture.h"
#include "TestEngine.h"
#include "engine/assets/Resources.h"
#include "engine/ui/InputField.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"

using game::ListSongController;

namespace {

TEST(ListSongControllerTest, TheBuiltInIdsAreTheShippedSongsNamedBySingerAndTitle) {
    testing_support::TestEngine test;
    game::SongData::RegisterLoader();
    if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
    auto songs = engine::Resources::Load<game::SongData>("Data/SongData");
    ASSERT_TRUE(songs);
    std::vector<std::string> shipped;
    // "tutorial" and "kelundo" are shipped but are not among the built-in ids. The comparison
    // below covers the order too, so a song moved in the data must also move in the built-in list.
    for (const auto& song : songs->listSong)
        if (song->id != "tutorial" && song->id != "kelundo") shipped.push_back(song->id);
    std::vector<std::string> builtIn(ListSongController::BuiltInSongIds.begin(), ListSongController::BuiltInSongIds.end());
    EXPECT_EQ(builtIn, shipped);
    ASSERT_EQ(builtIn.size(), 22u);
    EXPECT_EQ(builtIn.front(), "be-may_keo-bong-gon-biet-bay");  // the default song
    // The free song is a shipped song too.
    EXPECT_TRUE(std::any_of(songs->listSong.begin(), songs->listSong.end(),
                            [](const auto& s) { return s->id == ListSongController::FreeSongIds.front(); }));
}

using game::GameConstants;
using menus_test::makeSong;
using menus_test::numberedSongs;
using menus_test::SongListFixture;

// The row numbers the list shows, "-" for the notice row.
std::vector<std::string> numbers(SongListFixture& ui) {
    // Reads from row 0 to the last visible row, that one included. A row without a cell gives "?",
    // so it shows up as a difference in the comparison instead of a null access.
    std::vector<std::string> out;
    auto& list = *ui.list;
    for (int i = 0; i <= list.scroller->EndCellViewIndex(); ++i) {
        if (i == list.noticeIndex) {
            out.push_back("-");
            continue;
        }
        auto* row = ui.row(i);
        out.push_back(row ? row->numberText->text : "?");
    }
    return out;
}

TEST(ListSongControllerLoadTest, TheNoticeRowStandsBeforeTheFirstSongThatAdsCanStillUnlock) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;  // song indices
        std::vector<std::pair<int, int>> adsWatched;
        int noticeIndex;
    };
    // In the third case songs 0 to 2 are unlocked and song 3 has all 3 ads watched, so the notice
    // stands before song 4. With song 0 already locked the notice is expected at row 1, not above
    // the first song.
    const Case cases[] = {
        {"all unlocked", {0, 1, 2, 3, 4, 5}, {}, ListSongController::kNoNotice},
        {"the first song locked", {}, {}, 1},
        {"a song with all its ads watched is passed over", {0, 1, 2}, {{3, 3}}, 4},
        {"notice at row 3", {0, 1, 2}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongListFixture ui;
        auto& list = ui.open(numberedSongs(6), [&] {
            // Every song is locked first, so that only those named by the case are unlocked
            // afterwards.
            for (int i = 0; i < 6; ++i) ui.hub().setSongStatus("song-" + std::to_string(i), 0);
            for (int i : c.unlocked) ui.unlock("song-" + std::to_string(i));
            for (auto [i, n] : c.adsWatched) ui.hub().setNumberAdsOfSong("song-" + std::to_string(i), n);
        });
        list.loadListSong(ListSongController::LIST_ALL, true);
        ui.step();
        EXPECT_EQ(list.noticeIndex, c.noticeIndex);
        const size_t rows = 6 + (c.noticeIndex == ListSongController::kNoNotice ? 0 : 1);
        ASSERT_EQ(list.shownSongs.size(), rows);
        std::vector<std::string> expected;
        // The notice takes a row but no number. With the notice at index 3 the rows read 1, 2, 3,
        // -, 4, 5, 6.
        for (size_t i = 0, n = 1; i < rows; ++i) expected.push_back(int(i) == c.noticeIndex ? "-" : std::to_string(n++));
        // Cut to the visible rows, because numbers() reads no further than those.
        expected.resize(size_t(list.scroller->EndCellViewIndex() + 1));
        EXPECT_EQ(numbers(ui), expected);
        if (c.noticeIndex != ListSongController::kNoNotice) {
            // The notice row is lower than a song row, 120 against 400, so the height has to be
            // asked for by index.
            EXPECT_EQ(list.GetCellViewSize(*list.scroller, c.noticeIndex), 120.0f);
            EXPECT_EQ(list.shownSongs[size_t(c.noticeIndex)]->id, "text_notice");
        }
        EXPECT_EQ(list.GetCellViewSize(*list.scroller, 0), 400.0f);
    }
}

TEST(ListSongControllerLoadTest, ATabLoadJumpsNearTheFirstLockedSongButNeverPastTheRows) {
    struct Case {
        const char* name;
        int songs;
        int firstLocked;  // -1: none
        int maxWeek;
        bool newSongsFlag;
        int top;
    };
    // The list opens three rows above the first locked song, but not above row 0: 5 gives 2, while
    // 2 and 1 both give 0. In the week limit case the first locked index 39 lies beyond the 12
    // rows that remain, so the list's end is checked and the -1 is not compared.
    const Case cases[] = {
        {"first locked at 5", 30, 5, 100000, false, 2},
        {"first locked at 2", 30, 2, 100000, false, 0},
        {"first locked at 1", 30, 1, 100000, false, 0},
        {"a lowered week limit leaves fewer rows than the index", 40, 39, 2, false, -1},
        {"new songs: row 0 and the toast", 30, 5, 100000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SongListFixture ui;
        // The limit is a global value and is set on every turn, so a low limit from one case does
        // not reach the next.
        GameConstants::MaxWeekShown = c.maxWeek;
        auto& list = ui.open(numberedSongs(c.songs), [&] {
            // Songs before `firstLocked` are unlocked, and that song and all after it are locked.
            for (int i = 0; i < c.songs; ++i) ui.hub().setSongStatus("song-" + std::to_string(i), i < c.firstLocked ? 1 : 0);
            // Every locked song has its ads watched: no notice row moves the numbers.
            for (int i = 0; i < c.songs; ++i) ui.hub().setNumberAdsOfSong("song-" + std::to_string(i), 3);
        });
        if (c.newSongsFlag) engine::StoredSettings::SetInt("recent_add_new_songs", 1);
        list.loadListSong(ListSongController::LIST_ALL, true);
        ui.step();
        if (c.maxWeek < 100000) {
            EXPECT_EQ(list.shownSongs.size(), 12u);
            EXPECT_EQ(list.scroller->EndCellViewIndex(), 11) << "the list ends on its last row";
        } else {
            EXPECT_EQ(list.scroller->StartCellViewIndex(), c.top);
        }
        if (c.newSongsFlag) {
            // The load uses the flag up. If the key stayed, every later load would again go to row
            // 0 and show the toast.
            EXPECT_FALSE(engine::StoredSettings::HasKey("recent_add_new_songs"));
            EXPECT_EQ(ui.toasts(), (std::vector<std::string>{"New songs update!!!"}));
        }
    }
}

class ListSongControllerSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the limit at 1, song "d" of week 5 is missing from the tabs, yet a search still
        // finds it. The tests below rely on this difference.
        GameConstants::MaxWeekShown = 1;
        ui.open({makeSong("a", "Đêm trăng", "Hà Anh", 0), makeSong("b", "Bài ca", "Đông Nhi", 0),
                 makeSong("c", "Dòng sông", "Trúc", 1), makeSong("d", "Xa xôi", "Dũng", 5),
                 makeSong("e", "Con đường", "Đan", 0)});
        field = ui.list->searchInput.get();
    }
    std::vector<std::string> search(const std::string& query) {
        // The text is set without a change event, so the search runs exactly once, by the call
        // below, and the comparison count belongs to that run alone.
        field->SetTextWithoutNotify(query);
        ui.list->searchSong();
        return ui.shownIds();
    }
    SongListFixture ui;
    engine::InputField* field = nullptr;
};

TEST_F(ListSongControllerSearchTest, AccentsAndCapitalsMatchPlainLettersNamesFirstEachOnce) {
    // "Đ" and "D" both read as d: names Đêm, Dòng, đường, then singers Đông, Dũng, Đan not already listed.
    EXPECT_EQ(search("Đ"), (std::vector<std::string>{"a", "c", "e", "b", "d"}));
    // "á" reads as a: the names of a, b and d contain one, then e follows through its singer Đan.
    // Song a also matches by its singer but is listed once.
    EXPECT_EQ(search("á"), (std::vector<std::string>{"a", "b", "d", "e"}));
    EXPECT_EQ(search("d"), (std::vector<std::string>{"a", "c", "e", "b", "d"})) << "d of week 5 is found too";
    EXPECT_FALSE(ui.list->noResultPanel->activeSelf());
    EXPECT_TRUE(search("zzz").empty());
    EXPECT_TRUE(ui.list->noResultPanel->activeSelf());
    EXPECT_TRUE(ui.list->noResultText->gameObject()->activeSelf());
}

TEST_F(ListSongControllerSearchTest, ALongerQueryScansOnlyTheLastResult) {
    search("o");
    // The count is in songs, not in texts compared: five songs give 5, although both name and
    // singer can match.
    EXPECT_EQ(ui.list->lastSearchComparisons(), 5u);
    // "o" is found in the names of c, d and e and in the singer of b, so 4 songs are left.
    // Whatever matches "on" must be among them, which is why the longer query needs to look at no
    // others.
    const size_t found = ui.list->lastSearchResult.size();
    search("on");
    EXPECT_EQ(ui.list->lastSearchComparisons(), found);
    search("o");
    EXPECT_EQ(ui.list->lastSearchComparisons(), 5u) << "a shorter query scans the whole list";
    search("on");
    ui.list->onToggleSearchBySinger(true);
    // "ong" continues "on" and would normally scan only the last result. After the toggle that
    // result was found under other rules and can lack matches, so all five songs are scanned
    // again.
    search("ong");
    EXPECT_EQ(ui.list->lastSearchComparisons(), 5u) << "a toggle starts over";
}

TEST_F(ListSongControllerSearchTest, ClearingTheQueryBringsBackTheListTheSearchStartedFrom) {
    EXPECT_TRUE(search("").empty()) << "before any tab the list is empty";
    // Marked in the order e, d, a, but the tab shows a before e: it follows the order of the song
    // list, not that of the marking.
    for (const char* id : {"e", "d", "a"}) ui.hub().setFavoriteSong(id, 1);
    ui.list->loadListSong(ListSongController::LIST_FAVORITE, true);
    EXPECT_EQ(ui.shownIds(), (std::vector<std::string>{"a", "e"})) << "d is beyond the week limit";
    // The search replaces the visible rows but not the mode, so the empty query can bring back the
    // favorites rather than the full list.
    search("b");
    EXPECT_EQ(search(""), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(ui.list->listMode, ListSongController::LIST_FAVORITE);
}

TEST(ListSongControllerToolsTest, LookupsShuffleAndTheEditorRebuildOfTheSongData) {
    SongListFixture ui;
    auto& list = ui.open(numberedSongs(3));
    EXPECT_EQ(list.getSongByID("song-1")->id, "song-1");
    EXPECT_EQ(list.getSongByID("nope"), nullptr);
    // The neighbours stop at both ends of the list: there is nothing before the first song or
    // after the last one, and no wrapping round.
    EXPECT_EQ(list.getPreviousSong("song-0"), nullptr);
    EXPECT_EQ(list.getNextSong("song-2"), nullptr);
    EXPECT_EQ(list.getNextSong("song-0")->id, "song-1");
    EXPECT_EQ(ListSongController::GetSongIndex("song-2"), 2);
    EXPECT_EQ(ListSongController::GetSongIndex("nope"), -1);

    // Always the first of the remaining ids: the built-in order, a line break after ids 1 and 11.
    const std::string text = ListSongController::LogShuffledSongIds([](int32_t) { return 0; });
    std::string expected;
    for (size_t i = 0; i < ListSongController::BuiltInSongIds.size(); ++i) {
        expected += "\"" + std::string(ListSongController::BuiltInSongIds[i]) + "\",";
        // With 22 ids this holds at i = 3 and i = 13, where 19 and 9 ids are left, counting the
        // current one.
        if ((ListSongController::BuiltInSongIds.size() - i) % 10 == 9) expected += "\n";
    }
    EXPECT_EQ(text, expected);

    testing_support::LogCapture log;
    list.songData = nullptr;
    // Without song data the call reports an error and returns with every song's state unchanged,
    // so song-2 is still locked.
    list.unlockAllSong();
    EXPECT_TRUE(log.contains("Song Data is null", engine::LogLevel::Error));
    EXPECT_FALSE(ui.hub().isSongUnlock("song-2"));

    // The tool names each chart after the song's id: a song whose chart has another file id
    // gets no names (and an error line), as the tool has always done.
    auto shipped = engine::Resources::Load<game::SongData>("Data/SongData");
    // Only the rebuild below needs the shipped songs; the checks above have already run when the
    // test is skipped here.
    if (!shipped) GTEST_SKIP() << "this build made no content";
    game::SongData data;
    // An entry that is not a built-in song. The count of 22 afterwards shows that the rebuild
    // replaces the list instead of adding to it.
    data.AddSong("old", "old", "old", "old");
    ListSongController::UpdateNewSongData(data);
    ASSERT_EQ(data.listSong.size(), 22u);
    for (size_t i = 0; i < data.listSong.size(); ++i) {
        const auto& made = *data.listSong[i];
        SCOPED_TRACE(made.id);
        EXPECT_EQ(made.id, ListSongController::BuiltInSongIds[i]);
        EXPECT_EQ(made.fileId, made.id);
        for (const auto& record : shipped->listSong)
            if (record->id == made.id) {
                // Name and singer are expected only where the shipped record's file id equals its
                // song id; otherwise both must be empty.
                const bool chartNamedById = record->GetFileId() == record->id;
                EXPECT_EQ(made.songName, chartNamedById ? record->songName : "");
                EXPECT_EQ(made.singer, chartNamedById ? record->singer : "");
            }
    }
}

}  // namespace
