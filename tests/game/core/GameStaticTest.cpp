/*
 * Checks that high scores are stored per id, are replaced only by a larger score, and survive a
 * restart of the test engine. An id without a score reads as 0.
 */
#include "game/core/GameStatic.h"

#include <gtest/gtest.h>

#include "TestEngine.h"

using game::GameStatic;

namespace {

TEST(GameStaticTest, AHighScoreIsKeptOnlyWhenBeaten) {
    testing_support::TestEngine test{{.gameContent = false}};
    EXPECT_EQ(GameStatic::getHighScore("abc"), 0);
    EXPECT_TRUE(GameStatic::saveHighScore("abc", 120));
    EXPECT_FALSE(GameStatic::saveHighScore("abc", 120));  // equal is not better
    EXPECT_FALSE(GameStatic::saveHighScore("abc", 80));
    EXPECT_EQ(GameStatic::getHighScore("abc"), 120);
    EXPECT_TRUE(GameStatic::saveHighScore("week-1", 5));
    EXPECT_EQ(GameStatic::getHighScore("week-1"), 5);
    EXPECT_EQ(GameStatic::getHighScore("week-2"), 0);
    // The score is read again after the restart to show that it was really saved.
    test.restart();
    EXPECT_EQ(GameStatic::getHighScore("abc"), 120);
}

}  // namespace
