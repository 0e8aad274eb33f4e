/*
 * Checks which addresses openUrl hands to the system's opener, in what form, and what it returns
 * when the opener cannot run. Each test puts a small script, or nothing, into a temporary folder
 * that becomes the whole PATH; the script records its arguments in a file that the test then
 * reads. TearDown restores PATH, which is shared by the whole process.
 */
#include "engine/app/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments to a
// file, so the tests see exactly what the opener received and no browser starts.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        record = folder / "record.txt";
        const char* path = std::getenv("PATH");
        // Copied into a string, since the pointer from getenv may not survive the setenv calls
        // that follow.
        savedPath = path ? path : "";
        ::setenv("IVORAK_OPEN_RECORD", record.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("IVORAK_OPEN_RECORD");
    }

    // PATH holds this folder alone, so no real opener can be found. The scripts therefore have to
    // name the shell and mv by absolute path.
    void installOpener(const std::string& script) {
        fs::path opener = folder / "xdg-open";
        std::ofstream(opener) << script;
        fs::permissions(opener, fs::perms::owner_all);
        ::setenv("PATH", folder.c_str(), 1);
    }
    // The record is written under another name and then renamed, so the waiting test cannot see a
    // half-written file.
    void installRecordingOpener() {
        installOpener("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$IVORAK_OPEN_RECORD.tmp\"\n"
                      "/bin/mv \"$IVORAK_OPEN_RECORD.tmp\" \"$IVORAK_OPEN_RECORD\"\n");
    }

    // The opener runs detached; wait a little for what it wrote.
    std::string waitForRecord(std::chrono::milliseconds limit = 5s) {
        // If the time runs out, the file cannot be opened and the result is an empty string, which
        // is what the test of refused addresses expects.
        auto until = std::chrono::steady_clock::now() + limit;
        while (!fs::exists(record) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
        std::ifstream in(record);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    testing_support::TempDir temp;
    // Bound to temp, which has to be declared before it.
    const fs::path& folder = temp.path();
    fs::path record;
    std::string savedPath;
};

TEST_F(PlatformTest, WebAddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    installRecordingOpener();
    // A shell would expand or split this text and create the file pwned in the current folder; the
    // recorded count of 1 shows that it arrived as one piece.
    const std::string url = "https://store.example.test/app?id=1&ref=$(touch${IFS}pwned);x='y'|z`w`";
    EXPECT_TRUE(Platform::openUrl(url));
    EXPECT_EQ(waitForRecord(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(PlatformTest, AddressesOtherThanTheWebAreNotOpened) {
    installRecordingOpener();
    // Covers other schemes, web addresses with no host, spaces, line breaks and a leading dash
    // that a program could read as an option.
    for (const char* url : {"file:///etc/passwd", "ftp://example.test/", "javascript:alert(1)", "", "https://",
                            "https:///path", "https://host/a b", "mailto:someone@example.test", "-https://x",
                            "https://host/\nsecond"})
        EXPECT_FALSE(Platform::openUrl(url)) << url;
    EXPECT_EQ(waitForRecord(200ms), "");
}

TEST_F(PlatformTest, FailureIsReportedWhenTheOpenerIsMissingOrCannotStart) {
    ::setenv("PATH", folder.c_str(), 1);  // nothing there yet
    EXPECT_FALSE(Platform::openUrl("https://example.test/"));
    // The file is found and executable, but its interpreter does not exist, so starting it fails
    // later than a failed search on PATH would.
    installOpener("#!/nonexistent/interpreter\n");
    EXPECT_FALSE(Platform::openUrl("https://example.test/"));
}

}  // namespace
}  // namespace engine
