/*
 * Checks each listed song's charts against its decoded MP3 files: tile times against the sound,
 * chart ends against track lengths, and the make-up of the three levels. The GeneratedSong fixture
 * turns names into paths and loads charts and tracks for the tests. checkChartAgainstTrack is used
 * in both directions, expecting no mismatch on the real charts and nearly all tiles to mismatch on
 * a shifted copy, so a check that accepted everything would be noticed. The last test looks across
 * the whole song list instead of at one song.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "GeneratedContent.h"
#include "TrackAnalysis.h"

namespace contentgen::testing {
namespace {

// Both tolerances are in seconds, like the tile times. Raising the onset tolerance towards the
// 0.050 shift used below would let the shifted chart pass as well.
constexpr double kOnsetTolerance = 0.010;
constexpr double kHoldTolerance = 0.040;

class GeneratedSong : public ::testing::TestWithParam<ListedSong> {
protected:
    std::filesystem::path music(const std::string& name) const {
        return generatedDir() / "StreamingAssets" / "MusicData" / (name + ".mp3");
    }
    // The track the tiles follow: the voices, or the only track of a song without vocals.
    std::filesystem::path melodyTrack() const {
        const auto& song = GetParam();
        return music(song.hasVocal ? song.fileId + "_Voices" : song.fileId);
    }
    // Uses EXPECT because GoogleTest's ASSERT macros only work in functions returning void. After
    // a failed load the test goes on with an empty chart, so callers check for tiles before
    // relying on them; decode below works the same way with an empty track.
    ChartFile chart(const std::string& name) const {
        std::string error;
        auto loaded = readChart(generatedDir() / "Level" / (name + ".json"), error);
        EXPECT_TRUE(loaded.has_value()) << error;
        return loaded.value_or(ChartFile{});
    }
    DecodedTrack decode(const std::filesystem::path& file) const {
        std::string error;
        auto track = decodeMp3(file, error);
        EXPECT_TRUE(track.has_value()) << error;
        return track.value_or(DecodedTrack{});
    }
};

// Lists the first eight mismatches at most, to keep a failure readable; the caller prints the full
// count.
std::string describe(const std::vector<ChartMismatch>& mismatches) {
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(mismatches.size(), 8); ++i) text += "\n  " + mismatches[i].what;
    return text;
}

TEST_P(GeneratedSong, EveryTileStartsOnANoteOfItsTrackAndLongTilesLastAsTheHeldSound) {
    const DecodedTrack melody = decode(melodyTrack());
    // Stops before an empty track is analysed, which would only bury the decoding error under
    // mismatches.
    ASSERT_GT(melody.frames, 0u);
    const TrackAnalysis analysis(melody);
    for (const auto& name : chartNames(GetParam().fileId)) {
        const ChartFile c = chart(name);
        ASSERT_FALSE(c.tiles.empty()) << name;
        // The count stored in the chart has to agree with the tiles actually read from it.
        EXPECT_EQ(c.numNote, static_cast<int>(c.tiles.size())) << name;
        const auto mismatches = checkChartAgainstTrack(c, analysis, kOnsetTolerance, kHoldTolerance);
        EXPECT_TRUE(mismatches.empty()) << name << ": " << mismatches.size() << " of " << c.tiles.size()
                                        << " tiles off their track" << describe(mismatches);
    }
}

TEST_P(GeneratedSong, EachTrackDecodesToTheChartsEndExactly) {
    const auto& song = GetParam();
    std::vector<std::filesystem::path> tracks;
    if (song.hasVocal) {
        tracks = {music(song.fileId + "_Inst"), music(song.fileId + "_Voices")};
        EXPECT_FALSE(std::filesystem::exists(music(song.fileId))) << "a song with vocals has no single track";
    } else {
        tracks = {music(song.fileId)};
    }
    // Lengths are kept in the order of tracks, so index i below refers to the same file in both.
    std::vector<std::size_t> lengths;
    for (const auto& file : tracks) {
        const DecodedTrack track = decode(file);
        EXPECT_EQ(track.rate, 44100) << file;
        lengths.push_back(track.frames);
    }
    for (const auto& name : chartNames(song.fileId)) {
        // An end at 90.5 s means exactly 3991050 frames. Each level is compared with the same
        // lengths, so the three charts must also agree on where the song ends.
        const auto expected = static_cast<std::size_t>(std::llround(chart(name).endTime * 44100.0));
        for (std::size_t i = 0; i < tracks.size(); ++i)
            EXPECT_EQ(lengths[i], expected) << tracks[i] << " against the end of " << name;
    }
}

TEST_P(GeneratedSong, AChartShiftedByFiftyMillisecondsMissesItsTrack) {
    // The same check must catch a chart that is out of step with its audio.
    const TrackAnalysis analysis(decode(melodyTrack()));
    ChartFile shifted = chart(GetParam().fileId + "-hard");
    ASSERT_FALSE(shifted.tiles.empty());
    for (auto& tile : shifted.tiles) tile.startTime += 0.050;
    const auto mismatches = checkChartAgainstTrack(shifted, analysis, kOnsetTolerance, kHoldTolerance);
    // Nine in ten suffice because a shifted tile may happen to land on another note. The integer
    // division rounds down: 200 tiles need 180 mismatches, 15 tiles need 13.
    EXPECT_GE(mismatches.size(), shifted.tiles.size() * 9 / 10)
        << mismatches.size() << " of " << shifted.tiles.size() << " shifted tiles were caught";
}

TEST_P(GeneratedSong, ChartsGrowFromEasyToHardWithLongTilesAndBothSingers) {
    const auto names = chartNames(GetParam().fileId);
    // Starting from zero makes the easy chart need at least one tile; each later level must have
    // strictly more than the one before.
    std::size_t previous = 0;
    for (const auto& name : names) {
        const ChartFile c = chart(name);
        EXPECT_GT(c.tiles.size(), previous) << name << " has no more tiles than the level below";
        previous = c.tiles.size();
        EXPECT_TRUE(std::any_of(c.tiles.begin(), c.tiles.end(), [](const ChartTile& t) { return t.length > 0.0; }))
            << name << " has no long tile";
        // A set of bool reaches size two only when both values of mustHitSection occur.
        std::set<bool> sides;
        for (const auto& tile : c.tiles) {
            sides.insert(tile.mustHitSection);
            EXPECT_GE(tile.noteId, 0) << name;
            EXPECT_LE(tile.noteId, 3) << name;
        }
        EXPECT_EQ(sides.size(), 2u) << name << " needs tiles of both singers";
        // The strict comparison lets tiles share a start time, which doubled notes need.
        EXPECT_TRUE(std::is_sorted(c.tiles.begin(), c.tiles.end(),
                                   [](const ChartTile& a, const ChartTile& b) { return a.startTime < b.startTime; }))
            << name << ": rows come out in chart order, so their times must too";
        // The game stops handing out rows a second before the end of the song.
        EXPECT_LT(c.tiles.back().startTime + c.tiles.back().length, c.endTime - 1.5) << name;
    }
    // Relies on chartNames putting the hard chart last.
    const ChartFile hard = chart(names.back());
    EXPECT_TRUE(std::any_of(hard.rowSizes.begin(), hard.rowSizes.end(), [](int n) { return n > 1; }))
        << "hard doubles some strong notes";
}

// Test names may not contain characters such as "-" or a space, so these turn into underscores.
std::string caseName(const ::testing::TestParamInfo<ListedSong>& info) {
    std::string name;
    for (char c : info.param.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The list is read while GoogleTest registers the tests, so the content must already exist when
// the program starts.
INSTANTIATE_TEST_SUITE_P(BuiltIn, GeneratedSong, ::testing::ValuesIn(listedSongs()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GeneratedSong);

// Counts over all songs together: one chart of each kind anywhere in the list is enough, and no
// single song needs both.
TEST(GeneratedCharts, SomeUseTheShortKeysAndSomeTheFullOnes) {
    const auto songs = listedSongs();
    if (songs.empty()) GTEST_SKIP() << "this build made no content";
    int shortCharts = 0, fullCharts = 0;
    for (const auto& song : songs) {
        for (const auto& name : chartNames(song.fileId)) {
            std::string error;
            const auto c = readChart(generatedDir() / "Level" / (name + ".json"), error);
            ASSERT_TRUE(c.has_value()) << error;
            (c->shortKeys ? shortCharts : fullCharts) += 1;
        }
    }
    EXPECT_GT(shortCharts, 0);
    EXPECT_GT(fullCharts, 0);
}

}  // namespace
}  // namespace contentgen::testing
