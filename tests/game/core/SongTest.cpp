/*
 * Checks a song record by itself: its audio file names, speed factors, accent-free names, the
 * unlocking of the opponent side and its log line. Only the unlock test starts an engine, because
 * a purchase has to outlast a restart of the game.
 */
#include "game/core/Song.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"

using game::Difficulty;
using game::Song;

namespace {

// The two inputs act separately: fileId, or id when it is empty, gives the base, and hasVocal
// decides on the endings. With "abc-remix" and vocals the files are "abc-remix_Inst" and
// "abc-remix_Voices"; without vocals both names are plain "abc-remix".
TEST(SongTest, FileNamesComeFromTheFileIdOrElseTheId) {
    struct Case {
        const char* id;
        const char* fileId;
        bool hasVocal;
        const char* base;
        const char* inst;
        const char* voices;
    };
    const Case cases[] = {
        {"abc", "", true, "abc", "abc_Inst", "abc_Voices"},
        {"abc", "", false, "abc", "abc", "abc"},
        {"abc", "abc-remix", true, "abc-remix", "abc-remix_Inst", "abc-remix_Voices"},
        {"abc", "abc-remix", false, "abc-remix", "abc-remix", "abc-remix"},
    };
    for (const Case& c : cases) {
        // The four flags are unlock, online, song data and vocals, in that order; only the last
        // one matters for the names.
        Song song(c.id, c.fileId, "name", "singer", false, false, true, c.hasVocal);
        EXPECT_EQ(song.GetFileId(), c.base);
        EXPECT_EQ(song.GetInstAudioFileId(), c.inst);
        EXPECT_EQ(song.GetVoicesAudioFileId(), c.voices);
        EXPECT_EQ(song.id, c.id);  // stage and dialogue keep the id
    }
}

TEST(SongTest, SpeedFactorPerDifficultyAndNormalForAnythingElse) {
    Song song;
    // Three different factors, so that a mixed-up difficulty cannot pass.
    song.speedMultipleEasy = 0.5f;
    song.speedMultiple = 1.25f;
    song.speedMultipleHard = 2.0f;
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::easy), 0.5f);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::normal), 1.25f);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty::hard), 2.0f);
    // One value above and one below the named difficulties; both fall back to the normal factor,
    // 1.25.
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty(3)), 1.25f);
    EXPECT_FLOAT_EQ(song.GetSpeedMultiple(Difficulty(-1)), 1.25f);
}

TEST(SongTest, ADefaultRecordHasNoAccentFreeCopies) {
    Song song;
    EXPECT_EQ(song.week, 1);
    EXPECT_FLOAT_EQ(song.speedMultipleEasy, 1);
    EXPECT_FLOAT_EQ(song.speedMultiple, 1);
    EXPECT_FLOAT_EQ(song.speedMultipleHard, 1);
    EXPECT_TRUE(song.hasVocal);
    EXPECT_TRUE(song.hasSongData);
    EXPECT_FALSE(song.unlock || song.IsOnline || song.isDataSwap);
    EXPECT_TRUE(song.weekId.empty());
    // Setting the name directly leaves the accent-free copy as it was. Whoever changes a name has
    // to call UpdateUnicodeNames afterwards.
    song.songName = "Tên";
    EXPECT_TRUE(song.songNameUnicode.empty());
    song.UpdateUnicodeNames();
    EXPECT_EQ(song.songNameUnicode, "Ten");
}

TEST(SongTest, TheOpponentSideIsFreeForTwoSongsAndOtherwiseBoughtOnceForGood) {
    testing_support::TestEngine test{{.gameContent = false}};
    Song tutorial("tutorial", "", "", "", false, false, true, true);
    Song kelundo("kelundo", "", "", "", false, false, true, true);
    Song other("night-bus", "", "", "", false, false, true, true);
    Song otherCase("Tutorial", "", "", "", false, false, true, true);
    EXPECT_TRUE(tutorial.IsCharacter2Unlocked());
    EXPECT_TRUE(kelundo.IsCharacter2Unlocked());
    EXPECT_FALSE(other.IsCharacter2Unlocked());
    EXPECT_FALSE(otherCase.IsCharacter2Unlocked());  // ids compare with case
    other.UnlockCharacter2();
    EXPECT_TRUE(other.IsCharacter2Unlocked());
    // Ends one run and begins the next; the purchase must still count there, and it must not have
    // opened the side of another song.
    test.restart();
    EXPECT_TRUE(other.IsCharacter2Unlocked());
    EXPECT_FALSE(otherCase.IsCharacter2Unlocked());
}

TEST(SongTest, LogLineWritesFlagsAsTrueAndFalse) {
    testing_support::LogCapture log;
    Song song("abc", "abc-remix", "Name", "Singer", true, false, true, true);
    song.LogInfo();
    EXPECT_TRUE(log.contains("id :: abc - fileID :: abc-remix - songName :: Name - singer :: Singer - unlock :: True"
                             " - isOnline :: False - hasSongData :: True"));
}

}  // namespace
