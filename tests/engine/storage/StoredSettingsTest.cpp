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
#include "engine/scene/GameObject.h"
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

TEST(StoredSettingsTest, EveryFrameThatWritesCommitsOnceAtItsEnd) {
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    const int64_t first = StoredSettings::commitNumber();
    StoredSettings::SetInt("vibration", 0);
    StoredSettings::SetFloat("timeNoteDelay", 100);
    EXPECT_TRUE(StoredSettings::hasUnsavedChanges());
    test.step();
    EXPECT_FALSE(StoredSettings::hasUnsavedChanges());
    EXPECT_EQ(StoredSettings::commitNumber(), first + 1);
    EXPECT_TRUE(log.contains("Stored settings: commit " + std::to_string(first + 1)));
    // Nothing new: no commit. The same value again, or deleting a key that is not there, is
    // nothing new either.
    StoredSettings::SetInt("vibration", 0);
    StoredSettings::DeleteKey("never-written");
    EXPECT_FALSE(StoredSettings::hasUnsavedChanges());
    test.frames(3);
    EXPECT_EQ(StoredSettings::commitNumber(), first + 1);
    // An explicit save commits at once; the frame's end then has nothing left to write.
    StoredSettings::SetInt("vibration", 1);
    StoredSettings::Save();
    test.step();
    EXPECT_EQ(StoredSettings::commitNumber(), first + 2);
    // The count lives in the file and goes on after a restart.
    test.restart();
    EXPECT_EQ(StoredSettings::commitNumber(), first + 2);
    EXPECT_EQ(StoredSettings::GetInt("vibration"), 1);
}

// Writes two keys every frame; their values must always belong to the same frame.
struct FrameWriter : Component {
    int frame = 0;
    void Update() override {
        ++frame;
        StoredSettings::SetInt("frame", frame);
        StoredSettings::SetString("frame-text", std::to_string(frame));
    }
};

// A game writing every frame, without a save of its own, is killed at several moments; each
// time the file holds one whole frame's writes, and none older than the last commit it told.
TEST(StoredSettingsTest, AKilledGameKeepsEveryFrameItCommitted) {
    TempDir dir;
    for (int killAfter : {1, 25, 140}) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Log::SetEcho(false);
            EngineConfig config;
            config.manualClock = true;
            config.dataDir = dir.path();
            config.logToFile = false;
            Engine engine(config);
            GameObject::Create("Writer")->AddComponent<FrameWriter>();
            for (;;) {
                engine.step(1.0 / 60);
                const int64_t told = StoredSettings::commitNumber();
                if (write(pipeEnds[1], &told, sizeof told) != sizeof told) _exit(1);
            }
        }
        close(pipeEnds[1]);
        int64_t lastTold = -1;
        for (int i = 0; i < killAfter; ++i) ASSERT_EQ(read(pipeEnds[0], &lastTold, sizeof lastTold), ssize_t(sizeof lastTold));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);

        ASSERT_TRUE(StoredSettings::Open(dir / "settings.db"));
        const int frame = StoredSettings::GetInt("frame", -1);
        EXPECT_EQ(StoredSettings::GetString("frame-text"), std::to_string(frame)) << "killed after " << killAfter;
        EXPECT_GE(StoredSettings::commitNumber(), lastTold) << "killed after " << killAfter;
        // Every frame the child told of is in the file: it counted its frames from 1.
        EXPECT_GE(frame, killAfter);
        StoredSettings::Close();
        int movedAside = 0;
        for (auto& entry : std::filesystem::directory_iterator(dir.path()))
            movedAside += entry.path().filename().string().find("corrupt") != std::string::npos;
        EXPECT_EQ(movedAside, 0);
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
