/*
 * Checks the chart report end to end: option parsing first, then the printed text and exit code
 * for charts written to a temporary folder. The expected codes are 0 for a clean chart, 1 for one
 * with errors and 2 for an unknown difficulty.
 */
#include "app/ChartInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TempDir.h"
#include "app/CommandLine.h"

namespace {

struct ChartRun {
    int code;
    std::string output;
};

// Captures the report through a temporary file, because printChartInfo writes to a FILE; the
// rewind is needed before reading back what was just written.
ChartRun chartInfo(const std::filesystem::path& dataDir, const std::string& name, const std::string& difficulty) {
    engine::EngineConfig config;
    config.dataDir = dataDir;
    std::FILE* out = std::tmpfile();
    int code = app::printChartInfo(config, name, difficulty, out);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    std::fclose(out);
    return {code, text};
}

TEST(ChartInfoTest, TheCommandLineNamesTheChartAndItsDifficulty) {
    auto ok = app::parseCommandLine({"--chart-info", "abc", "--difficulty", "hard"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->chartInfo, "abc");
    EXPECT_EQ(ok.options->difficulty, "hard");
    EXPECT_EQ(app::parseCommandLine({"--chart-info", "abc"}).options->difficulty, "normal");
    EXPECT_FALSE(app::parseCommandLine({"--chart-info"}).options);
    EXPECT_FALSE(app::parseCommandLine({"--chart-info", "abc", "--difficulty", "insane"}).options);
}

TEST(ChartInfoTest, PrintsFieldsSegmentsRowsAndErrors) {
    testing_support::TempDir data;
    // The text breaks off inside the second segment, so the report must keep the first one (one
    // segment, two tiles) and count one error. In its rows, h1 5 prints as dir 5 lane 1 and h1 2
    // as dir 2 lane 2; b1 is the time, and only the tile with f1 prints mustHit.
    data.write("demo-hard.json", R"({"songName": "Demo", "a1": "Ivo", "e1": 2, "bpm": 120,
        "g1": [{"speed": 1.5, "o1": [[{"h1": 5, "f1": true, "b1": 1.0}], [{"h1": 2, "b1": 2}]]},
               {"speed": 2, "o1": [[{"h1": 1, "b1)");
    ChartRun broken = chartInfo(data.path(), "demo", "hard");
    EXPECT_EQ(broken.code, 1);
    for (const char* part : {"chart demo-hard (song demo, hard)", "songName: Demo", "singer: Ivo", "bpm 120, num_note 2",
                             "segments: 1", "row 0: [num 0 dir 5 lane 1 mustHit at 1s", "row 1: [num 0 dir 2 lane 2 at 2s",
                             "tiles: 2", "errors: 1", "Chart 'demo-hard'"})
        EXPECT_NE(broken.output.find(part), std::string::npos) << part << "\n" << broken.output;

    // Normal difficulty reads the bare name, where hard above read "demo-hard.json".
    data.write("clean.json", R"({"songName": "Clean", "track_1": []})");
    ChartRun clean = chartInfo(data.path(), "clean", "normal");
    EXPECT_EQ(clean.code, 0);
    EXPECT_NE(clean.output.find("errors: none"), std::string::npos) << clean.output;

    // The chart file exists, so the code 2 comes from the difficulty alone.
    EXPECT_EQ(chartInfo(data.path(), "clean", "insane").code, 2);
}

}  // namespace
