/*
 * Runs parseCommandLine on argument lists and checks both outcomes: options filled in on success,
 * or no options and an error text. Good lines come first, then a table of bad ones. A new flag
 * fits in with a good case above and its bad values in the table.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, GoodFlagsParseAndBadOnesSayWhy) {
    auto ok = app::parseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--scene", "Game",
                                     "--sdk", "ads.primary.rewarded.fill=false", "--sdk", "analytics.file=a.jsonl"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 120);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_EQ(ok.options->scene, "Game");
    // A repeated --sdk adds to the list in the order given instead of replacing the earlier value,
    // and only the first "=" need split path from value later.
    EXPECT_EQ(ok.options->sdkSettings,
              (std::vector<std::string>{"ads.primary.rewarded.fill=false", "analytics.file=a.jsonl"}));
    auto playThrough = app::parseCommandLine({"--play-through", "all", "--difficulty", "hard"});
    ASSERT_TRUE(playThrough.options);
    EXPECT_EQ(playThrough.options->playThrough, "all");
    EXPECT_EQ(playThrough.options->difficulty, "hard");
    EXPECT_FALSE(playThrough.options->seed);  // drawn at start
    // Zero is a seed like any other and must not be taken for a missing one.
    auto seeded = app::parseCommandLine({"--seed", "0"});
    ASSERT_TRUE(seeded.options);
    EXPECT_EQ(seeded.options->seed, 0u);
    // This is 2^53 + 1, which a double cannot hold: a parser going through one would return
    // 9007199254740992.
    EXPECT_EQ(app::parseCommandLine({"--seed", "9007199254740993"}).options->seed, 9007199254740993u);
    auto week = app::parseCommandLine({"--week", "1", "--autoplay", "--headless"});
    ASSERT_TRUE(week.options);
    EXPECT_EQ(week.options->week, 1);
    EXPECT_EQ(app::parseCommandLine({"--script", "tests/e2e/song-result.script"}).options->script,
              "tests/e2e/song-result.script");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is only a part of the expected error, so wording around it may change. The
    // cases cover a flag with its value missing, a malformed value ("12abc" must not pass as 12),
    // an unknown flag, and pairs that exclude each other, such as --week with --song.
    const Case bad[] = {
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--volume", "3"}, "unknown option '--volume'"},
        {{"--sdk", "fill"}, "path=value"},
        {{"--sdk", "=3"}, "path=value"},
        {{"--play-through"}, "--play-through needs a song id"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "whole number from 0"},
        {{"--seed", "12abc"}, "whole number from 0"},
        {{"--week"}, "--week needs a week number"},
        {{"--week", "-1"}, "week number from 0"},
        {{"--week", "1", "--song", "kelundo"}, "give one"},
        {{"--script"}, "--script needs a file name"},
        {{"--script", "run.script", "--frames", "10"}, "give one"},
    };
    for (const auto& c : bad) {
        auto r = app::parseCommandLine(c.args);
        EXPECT_FALSE(r.options);
        // Prints the actual error on a mismatch, which shows which case failed.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

}  // namespace
