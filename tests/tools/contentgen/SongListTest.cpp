/*
 * Checks the generated song list and its agreement with the chart files. Before a test body runs,
 * the fixture loads the list and keeps the array under listSong; when there is no list it skips
 * the test, so a build without content does not fail. The tests then walk that array in file order
 * for field order, ids, week grouping and special records, and the last one opens the charts
 * through readChart to compare titles and singers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GeneratedContent.h"
#include "TrackAnalysis.h"

namespace contentgen::testing {
namespace {

// The singer's and the title's words, lower case and hyphenated, joined by an underscore.
std::string hyphenated(const std::string& plain) {
    std::string out;
    // A separator is remembered here and written just before the next letter or digit, so a run of
    // them gives one hyphen and none stands at either end: "Don't Stop!" gives don-t-stop.
    bool dash = false;
    for (char c : plain) {
        // isalnum is undefined for negative values, hence the cast. With the limit of 128 below,
        // the bytes of a UTF-8 accented letter count as separators in whatever locale.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 128) {
            if (dash && !out.empty()) out += '-';
            dash = false;
            out += static_cast<char>(std::tolower(u));
        } else {
            dash = true;
        }
    }
    return out;
}

class SongList : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = songList();
        // The macro returns from SetUp, so an empty result is not dereferenced below.
        if (!loaded) GTEST_SKIP() << "this build made no content";
        list_ = *loaded;
        songs_ = list_.at("listSong");
    }
    // ordered_json keeps keys in the order they were read; plain json would sort them and the
    // field order could not be tested.
    nlohmann::ordered_json list_;
    nlohmann::ordered_json songs_;
};

TEST_F(SongList, EveryRecordHoldsTheSongFieldsInTheirOrder) {
    const std::vector<std::string> fields = {
        "songName",          "singer",   "id",       "fileId",      "speedMultipleEasy", "speedMultiple",
        "speedMultipleHard", "hasVocal", "week",     "weekId",      "myCharacterIcon",   "opCharacterIcon",
        "isDataSwap",        "unlock",   "IsOnline", "hasSongData", "costAds",           "songNameUnicode",
        "singerUnicode"};
    ASSERT_EQ(list_.size(), 1u) << "the list asset has the one field listSong";
    for (const auto& record : songs_) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : record.items()) keys.push_back(key);
        EXPECT_EQ(keys, fields) << record.value("id", "?");
    }
}

TEST_F(SongList, TheTutorialOpensTheFirstWeekAndTwentyTwoSongsFollowTheIdRule) {
    // front() on an empty array is undefined, so the test must stop here.
    ASSERT_FALSE(songs_.empty());
    EXPECT_EQ(songs_.front().at("id"), "tutorial");
    EXPECT_EQ(songs_.front().at("week"), 0);
    std::set<std::string> ids;
    int ruled = 0;
    bool kelundo = false;
    for (const auto& record : songs_) {
        const std::string id = record.at("id");
        EXPECT_TRUE(ids.insert(id).second) << id << " is listed twice";
        if (id == "kelundo") kelundo = true;
        // These two ids do not follow the singer_title rule and are left out of the count.
        if (id == "tutorial" || id == "kelundo") continue;
        EXPECT_EQ(id, hyphenated(record.at("singerUnicode")) + "_" + hyphenated(record.at("songNameUnicode")));
        ++ruled;
    }
    EXPECT_TRUE(kelundo);
    EXPECT_EQ(ruled, 22);
}

TEST_F(SongList, WeeksRunFromZeroToEightWithEachWeeksSongsTogether) {
    // The default week order names the weeks 0 to 8, one digit each.
    std::vector<int> order;
    std::map<int, int> counts;
    for (const auto& record : songs_) {
        const int week = record.at("week");
        // A week is noted when it differs from the one before, so a week split in two shows up
        // twice: 0, 0, 1, 0 gives {0, 1, 0} and fails.
        if (order.empty() || order.back() != week) order.push_back(week);
        ++counts[week];
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (const auto& [week, count] : counts) {
        EXPECT_GE(count, 2) << "week " << week;
        EXPECT_LE(count, 4) << "week " << week;
    }
}

TEST_F(SongList, TheSpecialCasesOfTheRecordAreAllPresent) {
    int ownFileId = 0, swapped = 0, singleTrack = 0, accented = 0;
    for (const auto& record : songs_) {
        if (record.at("fileId") != record.at("id")) ++ownFileId;
        if (record.at("isDataSwap")) ++swapped;
        if (!record.at("hasVocal")) ++singleTrack;
        const std::string name = record.at("songName"), singer = record.at("singer");
        if (name != record.at("songNameUnicode") || singer != record.at("singerUnicode")) ++accented;
        for (const char* factor : {"speedMultipleEasy", "speedMultiple", "speedMultipleHard"}) {
            EXPECT_GT(record.at(factor).get<double>(), 0.5) << record.at("id");
            EXPECT_LT(record.at(factor).get<double>(), 1.6) << record.at("id");
        }
        EXPECT_LE(record.at("speedMultipleEasy").get<double>(), record.at("speedMultipleHard").get<double>());
    }
    EXPECT_GE(ownFileId, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_GE(singleTrack, 1);
    // Doubling the count avoids a halved size that rounds down: 12 of 25 songs gives 24 and fails.
    EXPECT_GE(accented * 2, static_cast<int>(songs_.size())) << "most names are Vietnamese with accents";
}

TEST_F(SongList, EachSongsChartsNameItAsTheListDoes) {
    // The list can be rebuilt from the charts' names and singers, so the two must agree.
    for (const auto& record : songs_) {
        for (const auto& name : chartNames(record.at("fileId"))) {
            std::string error;
            const auto chart = readChart(generatedDir() / "Level" / (name + ".json"), error);
            // An ASSERT, because the lines below dereference the chart.
            ASSERT_TRUE(chart.has_value()) << error;
            EXPECT_EQ(chart->songName, record.at("songName").get<std::string>()) << name;
            EXPECT_EQ(chart->singer, record.at("singer").get<std::string>()) << name;
        }
    }
}

}  // namespace
}  // namespace contentgen::testing
