#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/core/Random.h"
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

// What a player has after some weeks of play.
struct Progress {
    const char* key;
    int32_t value;
};
constexpr Progress kProgress[] = {{"unlock_song_bopeebo", 1}, {"week_unlock", 2}, {"number_time_play_game", 14},
                                  {"high_score_week-1", 91230}};

std::string writeProgress(const std::filesystem::path& file) {
    if (!StoredSettings::Open(file)) return "the first run could not open its store";
    for (const auto& p : kProgress) StoredSettings::SetInt(p.key, p.value);
    StoredSettings::SetString("InUseCharacter", "bé-xanh");
    const bool saved = StoredSettings::Save();
    StoredSettings::Close();
    return saved ? "" : "the first run could not save";
}

// Every stored key as the first run left it; "" when all are there.
std::string missingProgress() {
    std::string missing;
    for (const auto& p : kProgress)
        if (StoredSettings::GetInt(p.key, -1) != p.value)
            missing += std::string(" ") + p.key + "=" + std::to_string(StoredSettings::GetInt(p.key, -1));
    if (StoredSettings::GetString("InUseCharacter") != "bé-xanh") missing += " InUseCharacter";
    return missing;
}

int movedAsideFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    return count;
}

bool writeText(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out.flush());
}

// Mounts of this process's own, so that a test may mount a tiny file system or make a folder
// read-only without touching the machine: as root a namespace of its own, else a user namespace
// in which the process is root. A forked child only (a user namespace needs a single thread).
bool ownMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!writeText("/proc/self/setgroups", "deny") || !writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Makes the folder read-only in place: a read-only bind of itself, keeping the flags it has.
bool mountReadOnly(const std::filesystem::path& folder) {
    struct statvfs st {};
    if (statvfs(folder.c_str(), &st) != 0) return false;
    unsigned long flags = MS_BIND | MS_REMOUNT | MS_RDONLY;
    if (st.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (st.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (st.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    if (st.f_flag & ST_NOATIME) flags |= MS_NOATIME;
    if (st.f_flag & ST_RELATIME) flags |= MS_RELATIME;
    if (st.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, flags, nullptr) == 0;
}

// Fills the file system the folder is on until a write fails for want of space.
bool fillUp(const std::filesystem::path& filler) {
    FILE* out = std::fopen(filler.c_str(), "wb");
    if (!out) return false;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
    }
    std::fclose(out);
    return true;
}

// Where a case is staged: in this process, or in a child of its own (for limits of its own, or
// mounts of its own).
enum class Stage { here, child, childWithMounts };

// A reason the store cannot be opened as usual, put in place over a store that holds the
// player's progress. `setup` gives back what takes the reason away again; `before` readies the
// folder before the first run. Either sets `skip` when this machine cannot stage it.
struct Obstacle {
    const char* name;
    bool damaged;     // the file itself is broken: moved aside, and the game starts afresh
    bool readsStore;  // the run still sees the progress it cannot save
    Stage stage;
    std::function<std::function<void()>(const std::filesystem::path& folder, std::string& skip)> setup;
    std::function<void(const std::filesystem::path& folder, std::string& skip)> before = {};
    bool stuck = false;  // damaged, yet it cannot be moved: left where it is
};

// The three runs: one that stores the progress, one against the obstacle that plays on and
// writes, and a normal one after the obstacle has gone. Returns what went wrong, "" when nothing.
std::string playPast(const Obstacle& o, const std::filesystem::path& folder, std::string& skip) {
    const auto file = folder / "settings.db";
    if (o.before) o.before(folder, skip);
    if (!skip.empty()) return "";
    if (auto problem = writeProgress(file); !problem.empty()) return problem;
    auto lift = o.setup(folder, skip);
    if (!skip.empty()) {
        if (lift) lift();
        return "";
    }
    std::string problems;
    {
        testing_support::LogCapture log;
        StoredSettings::Open(file);
        const std::string told = o.damaged ? "could not be read; it was kept as '" + file.string() + ".corrupt-"
                                 : o.stuck ? "could not be moved aside"
                                           : "progress will not be saved this time";
        if (!log.contains(told, LogLevel::Error)) problems += " no error saying \"" + told + "\";";
        if (!o.damaged && log.contains("it was kept as")) problems += " the log names a file it did not keep;";
        if (o.readsStore && !missingProgress().empty()) problems += " the run did not see the progress:" + missingProgress() + ";";
        StoredSettings::SetInt("number_time_play_game", 15);
        StoredSettings::Save();
        StoredSettings::Close();
    }
    if (lift) lift();
    StoredSettings::Open(file);
    if (o.damaged) {
        if (movedAsideFiles(folder) != 1) problems += " " + std::to_string(movedAsideFiles(folder)) + " files moved aside;";
        if (StoredSettings::HasKey("week_unlock")) problems += " the damaged store's keys are still read;";
        if (StoredSettings::GetInt("number_time_play_game") != 15) problems += " the fresh store did not keep the run's write;";
    } else {
        if (movedAsideFiles(folder) != 0) problems += " the store was moved aside;";
        if (auto missing = missingProgress(); !missing.empty()) problems += " the next run lost:" + missing + ";";
    }
    StoredSettings::Close();
    return problems;
}

// The same in a forked child; its findings come back through a pipe.
std::string playPastInChild(const Obstacle& o, const std::filesystem::path& folder, std::string& skip) {
    const testing_support::ChildRun run = testing_support::runInChild([&] {
        std::string childSkip, problems;
        if (o.stage == Stage::childWithMounts && !ownMounts()) childSkip = "no mounts of its own allowed";
        else problems = playPast(o, folder, childSkip);
        return childSkip.empty() ? "P" + problems : "S" + childSkip;
    });
    if (!run.ran) return run.report;
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 || run.report.empty())
        return "the child failed (status " + std::to_string(run.status) + ")";
    if (run.report[0] == 'S') {
        skip = run.report.substr(1);
        return "";
    }
    return run.report.substr(1);
}

// Only a store SQLite finds damaged is moved aside. A store that is merely held, full or
// write-protected this time stays as it is, the run says its progress will not be saved, and the
// next normal run finds every key.
TEST(StoredSettingsTest, OnlyADamagedStoreIsMovedAsideAndNoPassingFailureLosesProgress) {
    const std::vector<Obstacle> obstacles = {
        {"a full disk", false, true, Stage::childWithMounts,
         [](const std::filesystem::path& folder, std::string& skip) -> std::function<void()> {
             if (!fillUp(folder / "filler")) skip = "the tiny disk could not be filled";
             return [folder] { std::filesystem::remove(folder / "filler"); };
         },
         // The store lives on a disk of its own from the first run on, small enough to fill.
         [](const std::filesystem::path& folder, std::string& skip) {
             if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) skip = "no tiny disk could be mounted";
         }},
        {"writes refused past the file-size limit (an I/O error)", false, true, Stage::child,
         [](const std::filesystem::path& folder, std::string&) -> std::function<void()> {
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             rlimit tight = limit;
             tight.rlim_cur = rlim_t(std::filesystem::file_size(folder / "settings.db"));
             setrlimit(RLIMIT_FSIZE, &tight);
             return [limit] { setrlimit(RLIMIT_FSIZE, &limit); };
         }},
        {"an exclusive lock held by another connection", false, false, Stage::here,
         [](const std::filesystem::path& folder, std::string& skip) -> std::function<void()> {
             sqlite3* holder = nullptr;
             sqlite3_open_v2((folder / "settings.db").c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr);
             if (sqlite3_exec(holder,
                              "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "INSERT OR REPLACE INTO settings (key, kind, value) VALUES ('holder', 0, 1)",
                              nullptr, nullptr, nullptr) != SQLITE_OK)
                 skip = std::string("the lock could not be taken: ") + sqlite3_errmsg(holder);
             return [holder] {
                 sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(holder);
             };
         }},
        {"a read-only folder", false, true, Stage::childWithMounts,
         [](const std::filesystem::path& folder, std::string& skip) -> std::function<void()> {
             if (!mountReadOnly(folder)) skip = "the folder could not be made read-only";
             return [folder] { umount(folder.c_str()); };
         }},
        {"a damaged file that cannot be moved (a mount point)", false, false, Stage::childWithMounts,
         [](const std::filesystem::path& folder, std::string& skip) -> std::function<void()> {
             std::ofstream(folder / "damaged", std::ios::binary) << std::string(8192, '\x5a');
             const auto file = folder / "settings.db";
             if (mount((folder / "damaged").c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
                 skip = "no file could be mounted over the store";
             return [file] { umount(file.c_str()); };
         },
         {}, true},
        {"a truncated file", true, false, Stage::here,
         [](const std::filesystem::path& folder, std::string&) -> std::function<void()> {
             const auto file = folder / "settings.db";
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
             return {};
         }},
        {"a database another program laid out", true, false, Stage::here,
         [](const std::filesystem::path& folder, std::string&) -> std::function<void()> {
             std::filesystem::remove(folder / "settings.db");
             sqlite3* other = nullptr;
             sqlite3_open_v2((folder / "settings.db").c_str(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
             sqlite3_exec(other, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             return {};
         }},
        {"a file of random bytes", true, false, Stage::here,
         [](const std::filesystem::path& folder, std::string&) -> std::function<void()> {
             Random::seed(46);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = char(Random::Range(0, 256));
             std::ofstream(folder / "settings.db", std::ios::binary | std::ios::trunc) << bytes;
             return {};
         }},
    };
    for (const auto& o : obstacles) {
        TempDir dir;
        std::string skip;
        const std::string problems =
            o.stage == Stage::here ? playPast(o, dir.path(), skip) : playPastInChild(o, dir.path(), skip);
        if (!skip.empty()) std::cout << "[   NOTE   ] not staged on this machine: " << o.name << ": " << skip << "\n";
        EXPECT_EQ(problems, "") << o.name;
    }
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
