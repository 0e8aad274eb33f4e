/*
 * Checks how chart JSON becomes a ChartData: which keys and values are accepted, which defaults
 * fill the gaps, where the text is looked up, and how much survives when it is broken. A test
 * writes its text as built-in content or as a data folder copy, constructs a chart from a song id
 * and a chart name, and then compares fields and captured log messages. Problems show up as a
 * logged error together with a partial or empty chart, so most tests check both. A separate suite
 * at the end runs the same loader over the game's own songs.
 */
#include "game/play/ChartData.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/Resources.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"

using game::ChartData;
using game::ChartNote;
using game::Difficulty;
using nlohmann::json;

namespace {

// Every key a chart knows, written in full.
const char* kFullChart = R"({
  "songName": "Night Bus", "singer": "Ivo", "min_length": 2, "max_length": 9, "num_note": 3,
  "bpm": 150, "speed_offset": 0.5, "score_star_1": 100, "score_star_2": 200, "score_star_3": 300,
  "track_1": [
    {"start_time": 0, "end_time": 4000, "speed": 1.25, "offset_time": 7, "segment_name": {"part": "intro"},
     "notes": [
       [{"num": 1, "note_id": 5, "mustHitSection": true, "length": 0.75, "size_y": 3.5, "start_time": 1.5,
         "notes": [{"note_id": 5, "start_time": 1.5, "vol": 0.8, "length": 0.75, "sub_size_y": 1.2}],
         "extra_notes": [{"note_id": 6, "start_time": 1.75, "vol": 0.4, "length": 0.25, "sub_size_y": 0.6, "offset_time": 30}]},
        {"num": 2, "note_id": 2, "mustHitSection": false, "length": 0, "size_y": 0, "start_time": 1.5, "notes": []}]
     ]},
    {"start_time": 4000, "end_time": 8000, "speed": 2, "offset_time": 0, "segment_name": "verse",
     "notes": [[{"num": 3, "note_id": 0, "mustHitSection": true, "length": 0, "size_y": 0, "start_time": 5}]]}
  ]
})";

// The same chart with every key that has a short form written short.
const char* kShortChart = R"({
  "songName": "Night Bus", "a1": "Ivo", "c1": 2, "d1": 9, "e1": 3,
  "bpm": 150, "speed_offset": 0.5, "score_star_1": 100, "score_star_2": 200, "score_star_3": 300,
  "g1": [
    {"b1": 0, "end_time": 4000, "speed": 1.25, "offset_time": 7, "segment_name": {"part": "intro"},
     "o1": [
       [{"p1": 1, "h1": 5, "f1": true, "n1": 0.75, "k1": 3.5, "b1": 1.5,
         "o1": [{"h1": 5, "b1": 1.5, "vol": 0.8, "n1": 0.75, "i1": 1.2}],
         "l1": [{"h1": 6, "b1": 1.75, "vol": 0.4, "n1": 0.25, "i1": 0.6, "offset_time": 30}]},
        {"p1": 2, "h1": 2, "f1": false, "n1": 0, "k1": 0, "b1": 1.5, "o1": []}]
     ]},
    {"b1": 4000, "end_time": 8000, "speed": 2, "offset_time": 0, "segment_name": "verse",
     "o1": [[{"p1": 3, "h1": 0, "f1": true, "n1": 0, "k1": 0, "b1": 5}]]}
  ]
})";

// The braces build a JSON array, so two notes compare by position. A new note field has to be
// added here, or the comparison of whole charts will not notice it.
json noteAsJson(const ChartNote& n) {
    return {n.startTime, n.noteId, n.vol, n.length, n.offsetTime, n.subSizeY, n.generated, n.generatedForTest};
}

// Everything a chart holds, so two loads can be compared whole.
json chartAsJson(const ChartData& c) {
    // The lists start as explicit arrays because a default json is null; an empty list would
    // otherwise come out as null instead of [].
    json segments = json::array();
    for (const auto& s : c.segments) {
        json rows = json::array();
        for (const auto& row : s.notes) {
            json tiles = json::array();
            for (const auto& t : row) {
                json notes = json::array(), extras = json::array();
                for (const auto& n : t.notes) notes.push_back(noteAsJson(n));
                for (const auto& n : t.extra_notes) extras.push_back(noteAsJson(n));
                // The braces push one nested array per tile, which keeps the fields of
                // neighbouring tiles apart.
                tiles.push_back({t.num, t.note_id, t.mustHitSection, t.length, t.size_y, t.start_time, t.speed, notes, extras});
            }
            rows.push_back(tiles);
        }
        segments.push_back({s.start_time, s.end_time, s.speed, s.offset_time, s.segment_name, rows});
    }
    return {c.maxLength, c.speedOffset, c.minLength, c.numNote, c.scoreStar1, c.scoreStar2, c.scoreStar3,
            c.noteCountAtFraction1, c.noteCountAtFraction2, c.noteCountAtFraction3, c.bpm, c.songName, c.singer,
            c.songId, segments};
}

class ChartDataTest : public ::testing::Test {
protected:
    // Started without the game's content, so the charts found are those a test writes. The log
    // capture is declared after it and therefore does not see messages from the engine's own
    // start.
    testing_support::TestEngine test{{.gameContent = false}};
    testing_support::LogCapture log;

    void builtIn(const std::string& name, const std::string& text) { test.writeContent("Level/" + name + ".json", text); }
    void dataCopy(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a chart reads it. Binary mode keeps line ends as they are in the text.
        std::ofstream(test.dataDir() / (name + ".json"), std::ios::binary) << text;
    }
    // The song id is the same for every chart made here, so two charts loaded under different
    // names can still compare equal as a whole. Calling it again with the same name overwrites the
    // earlier file.
    ChartData load(const std::string& name, const std::string& text) {
        builtIn(name, text);
        return ChartData("song", name);
    }
};

TEST_F(ChartDataTest, ReadsEveryFieldOfAFullChart) {
    ChartData c = load("nightbus", kFullChart);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(log.contains("Load file name nightbus"));
    EXPECT_EQ(c.songId, "song");
    EXPECT_EQ(c.songName, "Night Bus");
    EXPECT_EQ(c.singer, "Ivo");
    EXPECT_EQ(c.minLength, 2);
    EXPECT_EQ(c.maxLength, 9);
    EXPECT_EQ(c.numNote, 3);
    EXPECT_EQ(c.bpm, 150);
    EXPECT_FLOAT_EQ(c.speedOffset, 0.5f);
    EXPECT_EQ(std::tie(c.scoreStar1, c.scoreStar2, c.scoreStar3), std::make_tuple(100, 200, 300));
    ASSERT_EQ(c.segments.size(), 2u);

    const auto& intro = c.segments[0];
    EXPECT_EQ(std::tie(intro.start_time, intro.end_time, intro.offset_time), std::make_tuple(0, 4000, 7));
    // A segment name is kept as raw JSON: here it is an object, while the second segment has a
    // plain string.
    EXPECT_EQ(intro.segment_name, json({{"part", "intro"}}));
    ASSERT_EQ(intro.notes.size(), 1u);
    ASSERT_EQ(intro.notes[0].size(), 2u);
    const auto& head = intro.notes[0][0];
    EXPECT_EQ(head.num, 1);
    EXPECT_EQ(head.note_id, 5);
    EXPECT_TRUE(head.mustHitSection);
    EXPECT_FLOAT_EQ(head.length, 0.75f);
    EXPECT_FLOAT_EQ(head.size_y, 3.5f);
    EXPECT_FLOAT_EQ(head.start_time, 1.5f);
    // The tiles in this text carry no speed; 1.25 comes from their segment, just as the second
    // segment's tile gets 2.
    EXPECT_FLOAT_EQ(head.speed, 1.25f);
    ASSERT_EQ(head.notes.size(), 1u);
    EXPECT_EQ(head.notes[0].noteId, 5);
    EXPECT_FLOAT_EQ(head.notes[0].vol, 0.8f);
    EXPECT_FLOAT_EQ(head.notes[0].subSizeY, 1.2f);
    ASSERT_EQ(head.extra_notes.size(), 1u);
    EXPECT_EQ(head.extra_notes[0].offsetTime, 30);
    EXPECT_FLOAT_EQ(head.extra_notes[0].startTime, 1.75f);
    EXPECT_FALSE(head.extra_notes[0].generated);
    EXPECT_FALSE(intro.notes[0][1].mustHitSection);
    EXPECT_FLOAT_EQ(c.segments[1].notes[0][0].speed, 2.0f);
}

TEST_F(ChartDataTest, ShortAndFullKeysLoadTheSameChart) {
    // The two texts have to be edited together, since a value changed in one makes this fail. Some
    // short keys serve several levels: "b1" is the start time of a segment, a tile and a note, and
    // "o1" holds both a segment's rows and a tile's notes.
    ChartData full = load("full", kFullChart);
    ChartData shortKeys = load("short", kShortChart);
    EXPECT_EQ(chartAsJson(shortKeys), chartAsJson(full));
    EXPECT_TRUE(log.errors().empty());
}

// Short forms are matched as whole keys and not replaced in the text. "e1" is short for num_note,
// so a replacement in the text would also damage the number 2e1, and "a1" would change the song
// name. Case counts as well, so "A1" does not overwrite the singer.
TEST_F(ChartDataTest, ValuesAreNeverRewrittenByKeyExpansion) {
    // A name holding "a1", a number in exponent form, and an upper-case A1 that is no short key.
    ChartData c = load("values", R"({"songName": "Sea1 Tea1", "a1": "Da1 p1", "bpm": 2e1, "num_note": 1E1,
                                      "A1": "not a singer", "speed_offset": 1.5e-1})");
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(c.songName, "Sea1 Tea1");
    EXPECT_EQ(c.singer, "Da1 p1");
    EXPECT_EQ(c.bpm, 20);
    EXPECT_EQ(c.numNote, 10);
    EXPECT_FLOAT_EQ(c.speedOffset, 0.15f);
}

TEST_F(ChartDataTest, ReadingRules) {
    struct Case {
        const char* text;
        int numNote, bpm, minLength;
        float speedOffset;
    };
    // Fractions are cut towards zero, so 10.7 gives 10, -0.5 gives 0 and -3.9 gives -3. The
    // integer 18446744073709551615 is the largest unsigned 64-bit value; a plain cast to int would
    // typically turn it into -1, while the rule stops it at INT_MAX.
    const Case cases[] = {
        {R"({"num_note": 10.7, "bpm": 120.5})", 10, 120, 0, 0},
        {R"({"num_note": 12.9, "bpm": -0.5, "min_length": -3.9})", 12, 0, -3, 0},
        {R"({})", 0, 0, 0, 0},                                                    // missing reads 0
        {R"({"num_note": null, "speed_offset": null})", 0, 0, 0, 0},              // null reads as missing
        {R"({"num_note": 1e20, "bpm": -1e20})", INT_MAX, INT_MIN, 0, 0},          // beyond 32 bits: the range end
        {R"({"num_note": 18446744073709551615, "speed_offset": 0.1})", INT_MAX, 0, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChartData chart = load("rules", c.text);
        // The next case reuses the same chart name, so loaded resources are dropped to make it
        // read its own text and not an earlier one.
        engine::Resources::UnloadAll();
        EXPECT_EQ(chart.numNote, c.numNote);
        EXPECT_EQ(chart.bpm, c.bpm);
        EXPECT_EQ(chart.minLength, c.minLength);
        EXPECT_FLOAT_EQ(chart.speedOffset, c.speedOffset);
        EXPECT_TRUE(chart.songName.empty());
        EXPECT_TRUE(chart.segments.empty());
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(ChartDataTest, StarRuleAndNoteCounts) {
    struct Case {
        const char* text;
        int star1, star2, star3, count1, count2, count3;
    };
    // The first star score decides for all three. If it is missing or null, the defaults 10, 20
    // and 1000 apply even when the others are given; if it is present, even as 0, the others are
    // read as they stand and a missing one is 0. The note counts are a quarter, a half and all of
    // num_note, rounded down: 7 gives 1, 3 and 7.
    const Case cases[] = {
        {R"({"score_star_2": 50, "score_star_3": 60})", 10, 20, 1000, 0, 0, 0},
        {R"({"score_star_1": null, "score_star_2": 50})", 10, 20, 1000, 0, 0, 0},
        {R"({"score_star_1": 5})", 5, 0, 0, 0, 0, 0},
        {R"({"score_star_1": 0, "score_star_3": 9, "num_note": 7})", 0, 0, 9, 1, 3, 7},
        {R"({"num_note": 100})", 10, 20, 1000, 25, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChartData chart = load("stars", c.text);
        engine::Resources::UnloadAll();
        EXPECT_EQ(std::tie(chart.scoreStar1, chart.scoreStar2, chart.scoreStar3), std::tie(c.star1, c.star2, c.star3));
        EXPECT_EQ(std::tie(chart.noteCountAtFraction1, chart.noteCountAtFraction2, chart.noteCountAtFraction3),
                  std::tie(c.count1, c.count2, c.count3));
    }
}

TEST_F(ChartDataTest, TilesTakeTheSegmentSpeedAndOnlyExtraNotesKeepAnOffset) {
    // The first tile's own speed of 9 has to lose against the segment's 3.5. The same offset of 44
    // is given in both kinds of note list, so the difference in the result comes from the list and
    // not from the value.
    ChartData c = load("tiles", R"({"track_1": [{"speed": 3.5, "notes": [[
        {"speed": 9, "note_id": 1, "notes": [{"note_id": 1, "offset_time": 44, "start_time": 2}]},
        {"note_id": 2, "extra_notes": [{"note_id": 2, "offset_time": 44}]}]]}]})");
    ASSERT_EQ(c.segments.size(), 1u);
    const auto& row = c.segments[0].notes.at(0);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FLOAT_EQ(row[0].speed, 3.5f);
    EXPECT_FLOAT_EQ(row[1].speed, 3.5f);
    ASSERT_EQ(row[0].notes.size(), 1u);
    EXPECT_EQ(row[0].notes[0].offsetTime, 0);
    EXPECT_FLOAT_EQ(row[0].notes[0].startTime, 2.0f);
    EXPECT_TRUE(row[0].extra_notes.empty());
    EXPECT_TRUE(row[1].notes.empty());
    ASSERT_EQ(row[1].extra_notes.size(), 1u);
    EXPECT_EQ(row[1].extra_notes[0].offsetTime, 44);
}

TEST_F(ChartDataTest, NoTrackGivesNoSegmentsAndEmptyPartsAreKept) {
    EXPECT_TRUE(load("notrack", R"({"num_note": 4, "bpm": 100})").segments.empty());
    // Three kinds of emptiness: a segment with no rows, one with a single empty row, and one
    // without a notes key. They stay as separate segments, so the positions match the file, and
    // none of them is an error.
    ChartData empty = load("emptyparts", R"({"track_1": [{"notes": []}, {"notes": [[]]}, {}]})");
    ASSERT_EQ(empty.segments.size(), 3u);
    EXPECT_TRUE(empty.segments[0].notes.empty());
    ASSERT_EQ(empty.segments[1].notes.size(), 1u);
    EXPECT_TRUE(empty.segments[1].notes[0].empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(ChartDataTest, TheDataFolderCopyWinsAndNormalHasNoSuffix) {
    // Just the normal chart gets a copy in the data folder. The hard one still comes from the
    // built-in content, which shows that the choice is made per chart name and not per song.
    builtIn("abc", R"({"songName": "built in"})");
    builtIn("abc-hard", R"({"songName": "built in hard"})");
    dataCopy("abc", R"({"songName": "copy"})");
    EXPECT_EQ(ChartData("abc", ChartData::ChartName("abc", Difficulty::normal)).songName, "copy");
    EXPECT_EQ(ChartData("abc", ChartData::ChartName("abc", Difficulty::hard)).songName, "built in hard");
    EXPECT_EQ(ChartData::ChartName("abc", Difficulty::easy), "abc-easy");
    EXPECT_EQ(ChartData::ChartName("abc", Difficulty::normal), "abc");
    EXPECT_EQ(ChartData::ChartName("abc", Difficulty::hard), "abc-hard");
}

TEST_F(ChartDataTest, AFileBrokenHalfWayKeepsTheSegmentsReadBeforeTheBreak) {
    // The text stops inside a key of the third segment. That segment is dropped although its speed
    // was already complete, because a segment is kept as a whole or not at all; the top-level
    // fields and the first two segments remain.
    std::string text = R"({"songName": "Broken", "num_note": 3, "bpm": 100, "track_1": [
        {"speed": 1, "notes": [[{"note_id": 0, "start_time": 1}]]},
        {"speed": 2, "notes": [[{"note_id": 1, "start_time": 2}]]},
        {"speed": 3, "notes": [[{"note_id": 2, "start_ti)";
    ChartData c = load("broken", text);
    EXPECT_EQ(c.songName, "Broken");
    EXPECT_EQ(c.numNote, 3);
    ASSERT_EQ(c.segments.size(), 2u);
    EXPECT_FLOAT_EQ(c.segments[1].speed, 2.0f);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("broken"), std::string::npos);
    EXPECT_NE(log.errors()[0].find("parse error"), std::string::npos);
}

// A number that runs into the end of the text may be a longer number cut short, so it is not
// kept; a value the reader saw end (a closed string, a number followed by a space) is.
TEST_F(ChartDataTest, ATextCutInItsLastNumberDropsThatNumber) {
    struct Case {
        const char* text;
        int bpm;
        int numNote;
        const char* songName;
    };
    // In the first row the 12 touches the end and is dropped, while bpm, followed by a comma, is
    // kept. One space after 100 is enough to show that the number ended, and likewise the closing
    // quote decides whether "Night 12" is kept.
    const Case cases[] = {
        {R"({"bpm": 100, "track_1": [], "num_note": 12)", 100, 0, ""},
        {R"({"num_note": 125, "bpm": 1)", 0, 125, ""},
        {R"({"num_note": 125, "bpm": 1.5)", 0, 125, ""},
        {R"({"num_note": 125, "bpm": -2)", 0, 125, ""},
        {R"({"num_note": 125, "bpm": 100 )", 100, 125, ""},
        {R"({"num_note": 125, "songName": "Night 12")", 0, 125, "Night 12"},
        {R"({"num_note": 125, "songName": "Night 12)", 0, 125, ""},
        // The break comes before the end, so the number before it was read whole.
        {R"({"bpm": 100 "num_note": 125)", 100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case so that the count of exactly one error below belongs to this text
        // alone.
        log.clear();
        ChartData chart = load("cut", c.text);
        engine::Resources::UnloadAll();
        EXPECT_EQ(chart.bpm, c.bpm);
        EXPECT_EQ(chart.numNote, c.numNote);
        EXPECT_EQ(chart.songName, c.songName);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("Chart 'cut'"), std::string::npos) << log.errors()[0];
    }
}

// A segment name nested this deep ran the copy of the name out of stack.
TEST_F(ChartDataTest, ValuesNestedFarTooDeepBreakTheChartThereLikeACut) {
    constexpr int kNesting = 200000;
    std::string text = R"({"songName": "Deep", "track_1": [{"speed": 1, "notes": [[{"note_id": 0}]]},
        {"speed": 2, "segment_name": )";
    // The brackets are balanced and the rest of the text is closed, so this is well-formed JSON
    // and the depth limit is the one thing that can stop it. It stands in the second segment,
    // which leaves the first one intact.
    text += std::string(kNesting, '[') + std::string(kNesting, ']') + "}]}";
    ChartData c = load("deep", text);
    EXPECT_EQ(c.songName, "Deep");
    ASSERT_EQ(c.segments.size(), 1u);
    EXPECT_FLOAT_EQ(c.segments[0].speed, 1.0f);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("nested deeper than"), std::string::npos);
}

TEST_F(ChartDataTest, AValueOfTheWrongKindEndsTheLoadAndKeepsWhatCameBefore) {
    struct Case {
        const char* text;
        size_t segments;
        const char* where;
    };
    // bpm comes first in each text, so it has to survive. A segment counts once it has been read
    // to its end: in the first row segment 0 is kept and segment 1 is dropped at its bad tile. The
    // path in the message counts from 0, and an empty {} is a valid segment, as the fourth row
    // shows.
    const Case cases[] = {
        {R"({"bpm": 90, "track_1": [{"notes": [[{"note_id": 1}]]}, {"notes": [["tile"]]}]})", 1, "track_1[1].notes[0][0]"},
        {R"({"bpm": 90, "track_1": {"notes": []}})", 0, "\"track_1\" is not a list"},
        {R"({"bpm": 90, "track_1": [{"notes": [{"note_id": 1}]}]})", 0, "track_1[0].notes[0] is not a list"},
        {R"({"bpm": 90, "track_1": [{}, {"notes": [[{"extra_notes": 5}]]}]})", 1, "\"extra_notes\" is not a list"},
        {R"({"bpm": 90, "track_1": [{"notes": [[{"mustHitSection": "yes"}]]}]})", 0, "\"mustHitSection\""},
        {R"({"bpm": 90, "track_1": [7]})", 0, "track_1[0] is not a table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        ChartData chart = load("kinds", c.text);
        engine::Resources::UnloadAll();
        EXPECT_EQ(chart.bpm, 90);
        EXPECT_EQ(chart.segments.size(), c.segments);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("Chart 'kinds'"), std::string::npos) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find(c.where), std::string::npos) << log.errors()[0];
    }
}

TEST_F(ChartDataTest, MissingOrEmptyTextsGiveAnEmptyChartAndAnError) {
    ChartData missing("song", "nosuchchart");
    // Equal to a default chart in every compared field, including songId, so the id passed in is
    // not kept when no text is found.
    EXPECT_EQ(chartAsJson(missing), chartAsJson(ChartData()));
    EXPECT_TRUE(log.contains("Level/nosuchchart", engine::LogLevel::Error));

    log.clear();
    // An empty file is found but holds no JSON value, so it takes a different way to the error
    // than a missing one and is reported under the chart's name.
    dataCopy("blank", "");
    ChartData blank("song", "blank");
    EXPECT_TRUE(blank.segments.empty());
    EXPECT_EQ(blank.numNote, 0);
    EXPECT_TRUE(log.contains("Chart 'blank'", engine::LogLevel::Error));

    log.clear();
    // This is valid JSON with the wrong outermost value, so the parser alone would not object; the
    // check for an object has to catch it.
    ChartData list = load("list", "[1, 2]");
    EXPECT_TRUE(log.contains("not a JSON object", engine::LogLevel::Error));
}

TEST_F(ChartDataTest, IdsThatCouldLeaveTheChartFoldersAreRefused) {
    // A chart outside the content folder that a bad name would reach.
    test.writeContent("secret.json", R"({"songName": "secret"})");
    const std::pair<const char*, const char*> cases[] = {
        {"song", "../secret"}, {"song", "Level/../../secret"}, {"song", "..\\secret"},
        {"song", "a/b"},       {"song", ""},                    {"song", "bad name"},
        {"song", "line\nbreak"}, {"../secret", "abc"},         {"", "abc"},
    };
    // This chart must exist for the last two rows: their chart name is good, so the refusal can
    // come from the song id alone and not from a missing file.
    builtIn("abc", R"({"songName": "fine"})");
    for (auto [songId, name] : cases) {
        SCOPED_TRACE(std::string(songId) + " / " + name);
        log.clear();
        ChartData c(songId, name);
        EXPECT_EQ(chartAsJson(c), chartAsJson(ChartData()));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("refused"), std::string::npos);
        // One of the names contains a line break, and the message must still be a single line in
        // the log.
        EXPECT_EQ(log.errors()[0].find('\n'), std::string::npos);
    }
    // The counterpart to the refusals: dots, underscores, hyphens and digits are allowed in a song
    // id.
    EXPECT_EQ(ChartData("ivo_night-bus.v2", "abc").songName, "fine");
}

}  // namespace

namespace {

// The charts that ship with the game, every song at every difficulty.
TEST(BuiltInChartsTest, EveryBuiltInChartLoadsWithoutAnError) {
    testing_support::TestEngine test;
    // The loader has to be registered before the song list is loaded as a SongData below.
    game::SongData::RegisterLoader();
    // A build without content skips the test instead of failing it. Once the list is there, it
    // must not be empty, or the loops below would pass without checking a chart.
    if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
    auto songs = engine::Resources::Load<game::SongData>("Data/SongData");
    ASSERT_TRUE(songs);
    ASSERT_FALSE(songs->listSong.empty());
    // Capturing starts after the song list has loaded, so the errors counted below come from the
    // charts.
    testing_support::LogCapture log;
    for (const auto& song : songs->listSong) {
        for (Difficulty difficulty : {Difficulty::easy, Difficulty::normal, Difficulty::hard}) {
            // The file name is built from GetFileId, while the chart itself is given the song's
            // id.
            const std::string name = ChartData::ChartName(song->GetFileId(), difficulty);
            SCOPED_TRACE(name);
            ChartData chart(song->id, name);
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list. Clearing the log afterwards keeps one chart's errors from being
            // blamed on the next.
            EXPECT_TRUE(log.errors().empty()) << log.errors().front();
            log.clear();
            EXPECT_EQ(chart.songName, song->songName);
            EXPECT_EQ(chart.singer, song->singer);
            EXPECT_GT(chart.bpm, 0);
            size_t tiles = 0;
            for (const auto& segment : chart.segments)
                for (const auto& row : segment.notes) tiles += row.size();
            EXPECT_GT(tiles, 0u);
            // num_note is read from the file and not counted by the loader, so it can drift from
            // the real number of tiles when a chart is edited. The sum runs over all rows of all
            // segments.
            EXPECT_EQ(int(tiles), chart.numNote);
        }
    }
}

}  // namespace
