/*
 * Checks the two play counters: who raises the game count, and that each write reaches the disk at
 * once.
 */
#include "game/core/PlayStats.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "game/GameStatic.h"

using game::PlayStats;

namespace {

TEST(PlayStatsTest, AHubStartAndAHomeVisitCountTwoGames) {
    testing_support::TestEngine test{{.gameContent = false}};
    EXPECT_EQ(PlayStats::GetGamePlayCount(), 0);
    EXPECT_EQ(PlayStats::GetSongPlayCount(), 0);
    engine::GameObject::Create("Hub")->AddComponent<game::GameStatic>();
    test.step();  // the hub's start
    // The hub's start has already made the count 1, so this brings it to 2.
    PlayStats::SetGamePlayCount(PlayStats::GetGamePlayCount() + 1);  // what the home screen does
    EXPECT_EQ(PlayStats::GetGamePlayCount(), 2);
}

TEST(PlayStatsTest, CountsAreOnDiskAsSoonAsTheyAreWritten) {
    testing_support::TestEngine test{{.gameContent = false}};
    // The child writes in its own copy of memory, so the parent can learn the counts only from
    // what was stored.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < 3; ++i) PlayStats::IncreaseSongPlayCount();
        PlayStats::IncreaseGamePlayCount();
        // Unlike exit, _exit runs no destructors or exit handlers that could still save something.
        _exit(0);  // killed: no shutdown, no save on the way out
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    test.restart();
    EXPECT_EQ(PlayStats::GetSongPlayCount(), 3);
    EXPECT_EQ(PlayStats::GetGamePlayCount(), 1);
}

}  // namespace
