/*
 * Puts values through the store and back again by way of real files in the test engine's data
 * folder. The fixture gives each test a fresh engine and log, while the store is one shared
 * instance, so what separates the tests is the folder and not the store. Save under a key produces
 * a file with that name and the .dat ending; Load returns an optional that is empty for whatever
 * it can't read whole as the asked type. The two byte helpers go around the store, to measure what
 * it wrote or to plant damaged files for it to read.
 */
#include "game/core/BinaryFileStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "LogCapture.h"
#include "TestEngine.h"

using game::BinaryFileStore;
using TextList = std::vector<std::string>;

namespace {

class BinaryFileStoreTest : public ::testing::Test {
protected:
    testing_support::TestEngine test{{.gameContent = false}};
    testing_support::LogCapture log;
    BinaryFileStore& store = BinaryFileStore::Instance;

    // A file that can't be opened gives an empty string, not a failure.
    std::string fileBytes(const std::string& name) {
        std::ifstream in(test.dataDir() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
    // statement ends and the next Load sees all the bytes.
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(test.dataDir() / name, std::ios::binary) << bytes;
    }
};

TEST_F(BinaryFileStoreTest, AListRoundTripsAndAShorterSaveLeavesNoOldTail) {
    const TextList three{"ivo_night-bus", "mara_low-tide", "bài hát"};
    ASSERT_TRUE(store.Save(three, "list_new_songs_from_server"));
    EXPECT_TRUE(std::filesystem::exists(test.dataDir() / "list_new_songs_from_server.dat"));
    EXPECT_EQ(store.Load<TextList>("list_new_songs_from_server"), three);
    const size_t longSize = fileBytes("list_new_songs_from_server.dat").size();

    ASSERT_TRUE(store.Save(TextList{"one"}, "list_new_songs_from_server"));
    EXPECT_EQ(store.Load<TextList>("list_new_songs_from_server"), TextList{"one"});
    EXPECT_LT(fileBytes("list_new_songs_from_server.dat").size(), longSize);

    ASSERT_TRUE(store.Save(TextList{}, "empty"));
    EXPECT_EQ(store.Load<TextList>("empty"), TextList{});
    ASSERT_TRUE(store.Save(std::string("plain"), "text"));
    EXPECT_EQ(store.Load<std::string>("text"), "plain");
    ASSERT_TRUE(store.Save(int64_t(-5), "count"));
    EXPECT_EQ(store.Load<int64_t>("count"), -5);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(BinaryFileStoreTest, NoKeyMeansTheGameDataFile) {
    ASSERT_TRUE(store.Save(TextList{"a"}));
    EXPECT_TRUE(std::filesystem::exists(test.dataDir() / "gamedata.dat"));
    EXPECT_EQ(store.Load<TextList>(), TextList{"a"});
}

TEST_F(BinaryFileStoreTest, AnythingButAWholeValueOfTheAskedTypeReadsAsNone) {
    ASSERT_TRUE(store.Save(TextList{"first", "second", "third"}, "good"));
    const std::string good = fileBytes("good.dat");
    // The fixed seed makes the 200 noise bytes the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::string noise(200, '\0');
    for (char& c : noise) c = char(random());
    std::string lyingCount = good;
    lyingCount[10] = char(0xFF);  // a list count far beyond the bytes that follow
    // The offsets follow the stored layout: ten bytes of header with the version at byte 4, then
    // the list count from byte 10. A change of layout has to be carried over to these cases, or
    // they damage something other than their label says.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"header only", good.substr(0, 10)},
        {"random bytes", noise},
        {"empty", ""},
        {"extra tail", good + "junk"},
        {"lying count", lyingCount},
        {"other version", std::string(good).replace(4, 1, 1, char(9))},
    };
    for (const auto& [what, bytes] : cases) {
        writeBytes("broken.dat", bytes);
        EXPECT_EQ(store.Load<TextList>("broken"), std::nullopt) << what;
    }
    // A value of another type is not a list.
    ASSERT_TRUE(store.Save(std::string("text"), "other"));
    EXPECT_EQ(store.Load<TextList>("other"), std::nullopt);
    EXPECT_EQ(store.Load<int32_t>("good"), std::nullopt);
}

TEST_F(BinaryFileStoreTest, AKeyNeverSavedReadsAsNoneAndMakesNoFile) {
    EXPECT_EQ(store.Load<TextList>("never"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(test.dataDir() / "never.dat"));
}

TEST_F(BinaryFileStoreTest, KeysThatWouldLeaveTheDataFolderAreRefused) {
    // The explicit length 5 keeps the zero byte inside the key; from the bare literal the string
    // would stop at "nul", an ordinary name. An empty key passed on purpose is refused, unlike
    // leaving the key out.
    const std::vector<std::string> keys{"../escape", "sub/file", "back\\slash", "..", "", std::string("nul\0x", 5), "tab\tkey"};
    for (const std::string& key : keys) {
        // Cleared for each key, so that the message for an earlier key can't satisfy the check
        // below.
        log.clear();
        EXPECT_FALSE(store.Save(TextList{"x"}, key)) << key;
        EXPECT_EQ(store.Load<TextList>(key), std::nullopt) << key;
        EXPECT_TRUE(log.contains("refused key", engine::LogLevel::Error)) << key;
    }
    // This is where "../escape" would land if it were simply joined to the data folder. The
    // recursive walk after it also finds a file made in a subfolder, as "sub/file" would.
    EXPECT_FALSE(std::filesystem::exists(test.dataDir().parent_path() / "escape.dat"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test.dataDir()))
        EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
}

// A child saves a long and a short list in turn as fast as it can and is killed at some point;
// the file then holds one of the two whole.
TEST_F(BinaryFileStoreTest, AKillDuringASaveLeavesTheOldValueOrTheNew) {
    // 2000 entries of 40 characters come to 80,000 characters, so a long save takes far more
    // writing than the short one and gives the kill a better chance to land inside it.
    const TextList longList(2000, std::string(40, 'L'));
    const TextList shortList{"s"};
    // Saved before the first fork, so a child killed before it finishes any save still leaves a
    // readable value.
    ASSERT_TRUE(store.Save(shortList, "killed"));
    for (int delayMs : {3, 11, 27, 55}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Even rounds save the long list and odd rounds the short one. The loop has no end, so
            // the child never returns into the test runner.
            for (int round = 0;; ++round) store.Save(round % 2 ? shortList : longList, "killed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing when the file is read.
        waitpid(child, nullptr, 0);
        auto loaded = store.Load<TextList>("killed");
        ASSERT_TRUE(loaded.has_value()) << "after " << delayMs << " ms";
        EXPECT_TRUE(*loaded == longList || *loaded == shortList) << "after " << delayMs << " ms";
    }
}

}  // namespace
