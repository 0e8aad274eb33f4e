#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <latch>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/storage/StoredSettings.h"

using namespace engine;
using testing_support::TempDir;

namespace {

TEST(StoredSettingsTest, ValuesSurviveARestart) {
    testing_support::TestEngine test;
    StoredSettings::SetInt("unlock_song_tutorial", 1);
    StoredSettings::SetFloat("timeNoteDelay", 12.5f);
    StoredSettings::SetString("InUseCharacter", "bé-xanh");
    StoredSettings::Save();
    StoredSettings::SetInt("unsaved", 7);  // the engine saves on the way out
    test.restart();
    EXPECT_EQ(StoredSettings::GetInt("unlock_song_tutorial"), 1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("timeNoteDelay"), 12.5f);
    EXPECT_EQ(StoredSettings::GetString("InUseCharacter"), "bé-xanh");
    EXPECT_EQ(StoredSettings::GetInt("unsaved"), 7);
}

TEST(StoredSettingsTest, ReadingAsAnotherTypeGivesTheDefault) {
    TempDir dir;
    StoredSettings::Open(dir / "s.db");
    StoredSettings::SetString("name", "12");
    StoredSettings::SetFloat("ratio", 0.5f);
    EXPECT_EQ(StoredSettings::GetInt("name", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("ratio", "none"), "none");
    EXPECT_EQ(StoredSettings::GetInt("missing", 42), 42);
    EXPECT_TRUE(StoredSettings::HasKey("name"));
    StoredSettings::DeleteKey("name");
    EXPECT_FALSE(StoredSettings::HasKey("name"));
    StoredSettings::DeleteAll();
    StoredSettings::Save();
    StoredSettings::Close();
    StoredSettings::Open(dir / "s.db");
    EXPECT_FALSE(StoredSettings::HasKey("ratio"));
    StoredSettings::Close();
}

TEST(StoredSettingsTest, CorruptFileIsMovedAsideAndTheGameStartsWithDefaults) {
    TempDir dir;
    {
        std::ofstream(dir / "s.db", std::ios::binary) << std::string(4096, '\x5a');
    }
    testing_support::LogCapture log;
    ASSERT_TRUE(StoredSettings::Open(dir / "s.db"));
    EXPECT_TRUE(log.contains("could not be read", LogLevel::Error));
    EXPECT_FALSE(StoredSettings::HasKey("anything"));
    StoredSettings::SetInt("fresh", 1);
    StoredSettings::Close();
    int kept = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept += entry.path().filename().string().rfind("s.db.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
    StoredSettings::Open(dir / "s.db");
    EXPECT_EQ(StoredSettings::GetInt("fresh"), 1);
    StoredSettings::Close();
}

// A child process saves big batches in a loop and is killed with SIGKILL at some point in the
// middle; every key must then hold the value of one and the same save.
TEST(StoredSettingsTest, KillDuringASaveLeavesAllOrNoneOfIt) {
    TempDir dir;
    const auto file = dir / "s.db";
    constexpr int kKeys = 20000;
    for (int delayMs : {15, 40, 90}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoredSettings::Open(file);
            for (int round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) StoredSettings::SetInt("key" + std::to_string(k), round);
                StoredSettings::Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        ASSERT_TRUE(StoredSettings::Open(file));
        int first = StoredSettings::GetInt("key0", -1);
        int mismatched = 0;
        for (int k = 0; k < kKeys; ++k) mismatched += StoredSettings::GetInt("key" + std::to_string(k), -1) != first;
        EXPECT_EQ(mismatched, 0) << "after " << delayMs << " ms";
        StoredSettings::Close();
    }
}

// Files of the folder the process still holds open.
int openFilesIn(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code ec;
    for (auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        auto target = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && target.string().rfind(folder.string(), 0) == 0) ++count;
    }
    return count;
}

// Opening replaces the open store. Two threads opening at the same moment must end with one
// store open and the other closed: never a handle that was replaced without being closed.
TEST(StoredSettingsTest, TwoThreadsOpeningAtOnceLeaveNoHandleBehind) {
    TempDir dir;
    for (int round = 0; round < 300; ++round) {
        std::latch start(2);
        auto open = [&](const char* name) {
            start.arrive_and_wait();
            StoredSettings::Open(dir / name);
        };
        std::thread first(open, "first.db"), second(open, "second.db");
        first.join();
        second.join();
        ASSERT_TRUE(StoredSettings::isOpen());
        StoredSettings::Close();
        ASSERT_EQ(openFilesIn(dir.path()), 0) << "round " << round;
    }
}

}  // namespace
