/*
 * Plays a whole story week without a player and checks what it leaves behind. app::startWeek sets
 * the week going, and app::playWeekToEnd drives the engine and writes a report to a temporary
 * file. The test reads the songs, scores and waits back from that report with regular expressions.
 * It then compares them with the level controller, the stored high scores and the unlock state.
 * The scripted ads decide which step between songs has an interstitial to wait for.
 */
#include "app/WeekRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/play/LevelController.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "sdk/ads/ScriptedSecondaryAds.h"

using engine::StoredSettings;
using sdk::ads::AdFormat;

namespace {

// The stream has just been written to, so it must be repositioned before it can be read; rewinding
// does that and goes back to the report's start.
std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    return text;
}

// Story week 1 played by the game itself from its first song, as "--week 1 --autoplay" does,
// with the interstitial filled for the first step and not for the others.
TEST(WeekRunTest, AStoryWeekBanksEachSongOnceUnlocksTheNextAndGoesOnIntoTheNextWeek) {
    // The week needs the generated content, so a build without it skips the test instead of
    // failing.
    if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "Data" / "SongData.json"))
        GTEST_SKIP() << "this build made no content";
    testing_support::TestEngine test;
    // The songs' tracks are the built-in ones.
    std::filesystem::create_directory_symlink(std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets",
                                              test.contentDir() / "StreamingAssets");
    std::string error;
    ASSERT_TRUE(test.installNullDisplay(error)) << error;
    auto primary = std::make_shared<sdk::ads::ScriptedPrimaryAds>();
    primary->scriptLoads(AdFormat::Interstitial, {{true}, {false}, {false}, {false}, {false}, {false}});
    // The ad stays up two seconds before it closes.
    primary->setDefaultShow(AdFormat::Interstitial, {{sdk::ads::AdEvent::Presented, sdk::ads::AdEvent::Closed}, 2.0});
    sdk::Services::reset();
    // Drops the services on every way out, including a failed ASSERT. It is declared after the
    // engine and so is destroyed before it.
    struct DropServices {
        ~DropServices() { sdk::Services::reset(); }
    } dropServices;
    test.engine().addModule(std::make_unique<sdk::SdkModule>());
    sdk::Services::install(primary);
    sdk::Services::install(std::make_shared<sdk::ads::ScriptedSecondaryAds>());
    engine::Application::configure(engine::Application::persistentDataPath(), engine::Application::streamingAssetsPath(),
                                   false);
    game::GameConstants::ResetToDefaults();
    game::RegisterGameComponents();
    game::GameConstants::IsTestMode = true;
    // Week 1 is the newest one unlocked at the start, so the 2 found at the end comes from this
    // run.
    StoredSettings::SetInt("current-week-unlock", 1);

    ASSERT_TRUE(app::startWeek(1, "normal"));
    std::FILE* out = std::tmpfile();
    const int code = app::playWeekToEnd(test.engine(), 1, out);
    // Read before fclose, which deletes a file made by tmpfile.
    const std::string text = readAll(out);
    std::fclose(out);
    // Put back before the exit code is asserted, so that a failed run does not leave test mode on
    // for the next test.
    game::GameConstants::ResetToDefaults();
    engine::Screen::reset();
    ASSERT_EQ(code, 0) << text;

    const auto* level = game::LevelController::Instance.get();
    ASSERT_NE(level, nullptr);
    const auto week = level->GetWeekSong(1);
    ASSERT_EQ(week.size(), 3u);
    std::smatch m;
    // Matches a whole result block: the song's id and score, three lines of any text, then the
    // coloured rank line. The start may be the beginning of the text or a line feed, because each
    // search begins just after the line feed that ended the match before it.
    std::regex result("(^|\n)song ([^:\n]+): result, score ([0-9]+)\n[^\n]+\n[^\n]+\n[^\n]+\n<color=#4BCEFF>Top [0-9]+% player</color>\n");
    std::vector<std::string> ids;
    int64_t sum = 0;
    for (auto it = text.cbegin(); std::regex_search(it, text.cend(), m, result); it = m.suffix().first) {
        ids.push_back(m[2]);
        const int score = std::stoi(m[3]);
        sum += score;
        EXPECT_EQ(game::GameStatic::getHighScore(m[2].str()), score) << "each song's best is stored";
    }
    ASSERT_EQ(ids, (std::vector<std::string>{week[0]->id, week[1]->id, week[2]->id})) << text;
    // Banking a song twice would make the week's score larger than the sum of the reported ones.
    EXPECT_EQ(level->weekScore, sum) << "Next banks once";
    EXPECT_EQ(game::GameStatic::getHighScore("week-1"), sum);
    EXPECT_EQ(game::GameStatic::getHighScore("mode-story"), sum);
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock", 0), 2);
    ASSERT_TRUE(game::GameStatic::Instance);
    // Starts at 1, since the week's first song is where the run began and no Next came before it.
    for (size_t i = 1; i < week.size(); ++i)
        EXPECT_TRUE(game::GameStatic::Instance->isSongUnlock(week[i]->id)) << "unlocked by the Next before it";
    const auto next = level->GetWeekSong(2);
    ASSERT_FALSE(next.empty());
    EXPECT_NE(text.find("next: week 2, " + next.front()->id), std::string::npos) << text;
    EXPECT_TRUE(game::GameStatic::Instance->isSongUnlock(next.front()->id));

    // The first step waited for the ad to close, the others went on after the overlay's wait.
    std::regex came("the next song came ([0-9.]+) s after Next");
    // One wait for each Next: first to second song, second to third, and third into week 2.
    std::vector<double> waits;
    for (auto it = text.cbegin(); std::regex_search(it, text.cend(), m, came); it = m.suffix().first)
        waits.push_back(std::stod(m[1]));
    ASSERT_EQ(waits.size(), 3u) << text;
    // The shown ad alone takes 2 seconds, so this wait must be longer than that, while the two
    // steps without an ad stay under one second.
    EXPECT_GE(waits[0], 2.6);
    EXPECT_LT(waits[1], 1.0);
    EXPECT_LT(waits[2], 1.0);
    // Lists every call made to the ad service, for the failure message below.
    std::string asked;
    for (const auto& call : primary->calls())
        asked += std::string(sdk::ads::toString(call.format)) + (call.show ? " show, " : " load, ");
    // Only the first load is filled, so one show is all that the three steps can give.
    EXPECT_EQ(primary->showCount(AdFormat::Interstitial), 1) << asked;
}

}  // namespace
