#include "game/menus/SettingController.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/storage/StoredSettings.h"

using game::SettingController;

namespace {

TEST(SettingControllerTest, FreshInstallShowsOpponentNotesWithNoDelay) {
    testing_support::TestEngine test{{.gameContent = false}};
    EXPECT_TRUE(SettingController::isDisplayOpNote());
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), 0.0f);
}

TEST(SettingControllerTest, ValuesAreReadStraightFromTheStoreAndSurviveARestart) {
    testing_support::TestEngine test{{.gameContent = false}};
    engine::StoredSettings::SetInt("isDisplayOpNote", 5);  // any positive value is on
    EXPECT_TRUE(SettingController::isDisplayOpNote());
    SettingController::isDisplayOpNote(false);
    EXPECT_EQ(engine::StoredSettings::GetInt("isDisplayOpNote", -1), 0);
    SettingController::timeNoteDelay(-100.0f);
    EXPECT_FLOAT_EQ(engine::StoredSettings::GetFloat("timeNoteDelay"), -100.0f);
    test.restart();
    EXPECT_FALSE(SettingController::isDisplayOpNote());
    EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), -100.0f);
}

}  // namespace
