/*
 * Checks the two ways a song gets into the list: AddSong from code, and a JSON asset read through
 * Resources once the loader is registered. The asset test mixes one full entry with faulty ones,
 * to show that a bad field costs only that field and an unusable entry only that entry. In both
 * ways the accent-free names are derived from the given ones.
 */
#include "game/core/SongData.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/Resources.h"

using game::Song;
using game::SongData;

namespace {

TEST(SongDataTest, AddSongTakesNameFileIdSingerIdInThatOrder) {
    SongData data;
    // All four arguments are strings, so a swapped pair would still compile; four different values
    // make it show.
    data.AddSong("Tên", "f", "Ca sĩ", "x");
    ASSERT_EQ(data.listSong.size(), 1u);
    const Song& song = *data.listSong[0];
    EXPECT_EQ(song.id, "x");
    EXPECT_EQ(song.fileId, "f");
    EXPECT_EQ(song.songName, "Tên");
    EXPECT_EQ(song.singer, "Ca sĩ");
    EXPECT_EQ(song.songNameUnicode, "Ten");
    EXPECT_EQ(song.singerUnicode, "Ca si");
    // AddSong takes none of the values from here on, so these are what a song added from code
    // starts with.
    EXPECT_FALSE(song.unlock);
    EXPECT_FALSE(song.IsOnline);
    EXPECT_TRUE(song.hasSongData);
    EXPECT_TRUE(song.hasVocal);
    EXPECT_EQ(song.week, 1);

    auto kept = data.listSong[0];
    data.ClearSongs();
    EXPECT_TRUE(data.listSong.empty());
    EXPECT_EQ(kept->id, "x");  // a holder of the old record still has it
}

TEST(SongDataTest, TheSongListAssetReadsEveryFieldAndSkipsWhatItCannotUse) {
    testing_support::TestEngine test{{.gameContent = false}};
    // The engine runs without the game's content, so the test registers the loader and writes the
    // file itself, both before the load.
    SongData::RegisterLoader();
    test.writeContent("data/songs.json", R"({"listSong": [
        {"id": "tutorial", "songName": "Bài Học", "singer": "Cô Giáo", "week": 0, "fileId": "tut",
         "speedMultipleEasy": 0.8, "speedMultiple": 1, "speedMultipleHard": 1.2, "hasVocal": false, "weekId": "w0",
         "myCharacterIcon": "icons/bf", "opCharacterIcon": "icons/teacher", "isDataSwap": true, "unlock": true,
         "IsOnline": true, "hasSongData": false, "costAds": 2},
        {"songName": "no id"},
        {"id": "b", "week": "two", "hasVocal": 1},
        "not a song"
    ]})");
    // Capturing starts after the set-up, so the error count below covers the load alone.
    testing_support::LogCapture log;
    auto data = engine::Resources::Load<SongData>("data/songs");
    ASSERT_TRUE(data);
    // Four entries go in and two come out: "tutorial" and "b" close up to indexes 0 and 1.
    ASSERT_EQ(data->listSong.size(), 2u);
    const Song& t = *data->listSong[0];
    EXPECT_EQ(t.id, "tutorial");
    EXPECT_EQ(t.songName, "Bài Học");
    EXPECT_EQ(t.songNameUnicode, "Bai Hoc");
    EXPECT_EQ(t.singerUnicode, "Co Giao");
    EXPECT_EQ(t.week, 0);
    EXPECT_EQ(t.fileId, "tut");
    EXPECT_FLOAT_EQ(t.speedMultipleEasy, 0.8f);
    EXPECT_FLOAT_EQ(t.speedMultipleHard, 1.2f);
    EXPECT_FALSE(t.hasVocal);
    EXPECT_EQ(t.weekId, "w0");
    EXPECT_EQ(t.myCharacterIcon, "icons/bf");
    EXPECT_EQ(t.opCharacterIcon, "icons/teacher");
    EXPECT_TRUE(t.isDataSwap && t.unlock && t.IsOnline);
    EXPECT_FALSE(t.hasSongData);
    EXPECT_EQ(t.costAds, 2);
    const Song& b = *data->listSong[1];
    EXPECT_EQ(b.week, 1);         // "two" is no number: the default stays
    EXPECT_TRUE(b.hasVocal);      // 1 is no flag
    EXPECT_TRUE(log.contains("\"week\" is not a whole number", engine::LogLevel::Warning));
    EXPECT_EQ(log.errors().size(), 2u);  // the entry without an id and the text entry
}

}  // namespace
