#include "app/PlayThrough.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"

namespace {

std::vector<std::string> playThrough(const std::string& song, uint64_t seed) {
    testing_support::TempDir data;
    engine::EngineConfig config;
    config.dataDir = data.path();
    config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
    config.streamingAssetsDir = std::string(IVORAK_GENERATED_DIR) + "/StreamingAssets";
    engine::Random::seed(seed);
    std::FILE* out = std::tmpfile();
    const int code = app::playThrough(config, song, "normal", out);
    std::rewind(out);
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    std::fclose(out);
    EXPECT_EQ(code, 0) << text;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A headless run is a function of the song and the seed: the same seed replays it line for
// line, whatever ran in the process before.
TEST(PlayThroughTest, TheSameSeedPlaysABuiltInSongTheSameLineForLine) {
    if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "Data" / "SongData.json"))
        GTEST_SKIP() << "this build made no content";
    const std::string song = "tutorial";
    const auto first = playThrough(song, 20261230);
    engine::Random::Range(0, 1000);  // draws in between change nothing once the seed is set again
    const auto second = playThrough(song, 20261230);
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first, second);
    // Another seed changes only what is drawn: the song still plays to its end with every row.
    const auto other = playThrough(song, 7);
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other.back().find("warnings and errors: 0"), std::string::npos) << other.back();
}

}  // namespace
