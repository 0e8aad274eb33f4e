#include "game/online/ImageDownloader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "TestEngine.h"

using game::ImageDownloader;

namespace {

TEST(ImageDownloaderTest, ADoubledSeparatorNamesTheSameFile) {
    testing_support::TestEngine test{{.gameContent = false}};
    std::ofstream(test.dataDir() / "abc.json", std::ios::binary) << "{\"bpm\": 1}";
    for (const char* name : {"abc.json", "/abc.json", "//abc.json"}) {
        EXPECT_TRUE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "{\"bpm\": 1}") << name;
    }
}

TEST(ImageDownloaderTest, MissingFilesAndFoldersReadAsNothing) {
    testing_support::TestEngine test{{.gameContent = false}};
    std::filesystem::create_directory(test.dataDir() / "folder.json");
    testing_support::LogCapture log;
    for (const char* name : {"/missing.json", "/folder.json"}) {
        EXPECT_FALSE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "") << name;
    }
    EXPECT_TRUE(log.contains("missing.json", engine::LogLevel::Warning));
}

TEST(ImageDownloaderTest, NamesThatLeaveTheDataFolderAreRefused) {
    testing_support::TestEngine test{{.gameContent = false}};
    // A real file one level up, which "../" would reach.
    auto outside = test.dataDir().parent_path() / (test.dataDir().filename().string() + "-outside.json");
    std::ofstream(outside) << "secret";
    const std::string escape = "/../" + outside.filename().string();
    testing_support::LogCapture log;
    for (const std::string& name : {escape, std::string("..\\x.json"), std::string("a/\x01.json"), std::string("")}) {
        EXPECT_FALSE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "") << name;
    }
    EXPECT_TRUE(log.contains("refused", engine::LogLevel::Warning));
    std::filesystem::remove(outside);
}

}  // namespace
