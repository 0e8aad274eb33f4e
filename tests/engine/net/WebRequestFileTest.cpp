#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WebRequestFileTest : public ::testing::Test {
protected:
    void SetUp() override { song = temp.write("song one.json", R"({"song":"one"})"); }
    void TearDown() override { WebRequestQueue::shutdown(); }

    // Local files complete in the first pass after send(), never inside it.
    std::shared_ptr<WebRequest> run(std::shared_ptr<WebRequest> request) {
        request->send();
        EXPECT_FALSE(request->isDone()) << request->url();
        WebRequestQueue::advance();
        EXPECT_TRUE(request->isDone()) << request->url();
        return request;
    }

    testing_support::TempDir temp;
    const fs::path& folder = temp.path();
    fs::path song;
};

TEST_F(WebRequestFileTest, LocalFilesAreReadInAnyOfTheirAddressForms) {
    std::string encoded = "file://" + folder.string() + "/song%20one.json";
    for (const std::string& url : {"file://" + song.string(), encoded, "file://localhost" + song.string()}) {
        auto request = run(WebRequest::Get(url));
        EXPECT_TRUE(request->succeeded()) << url << ": " << request->errorText();
        EXPECT_EQ(request->responseCode(), 200) << url;
        EXPECT_EQ(request->text(), R"({"song":"one"})") << url;
    }
}

TEST_F(WebRequestFileTest, LocalFileFailuresAreErrorsNotAnswers) {
    struct Case {
        const char* name;
        std::shared_ptr<WebRequest> request;
        WebError error;
    };
    auto capped = WebRequest::Get("file://" + song.string());
    capped->setMaxResponseBytes(4);
    const Case cases[] = {
        {"missing", WebRequest::Get("file://" + (folder / "absent.json").string()), WebError::FileFailed},
        {"folder", WebRequest::Get("file://" + folder.string()), WebError::FileFailed},
        {"over the cap", capped, WebError::TooLarge},
        {"another host", WebRequest::Get("file://otherhost" + song.string()), WebError::InvalidRequest},
        {"relative", WebRequest::Get("file:song.json"), WebError::InvalidRequest},
        {"escaped NUL", WebRequest::Get("file://" + folder.string() + "/a%00b"), WebError::InvalidRequest},
        {"post", WebRequest::Post("file://" + song.string(), "x", "text/plain"), WebError::InvalidRequest},
    };
    for (const Case& c : cases) {
        run(c.request);
        EXPECT_EQ(c.request->error(), c.error) << c.name << ": " << c.request->errorText();
        EXPECT_EQ(c.request->responseCode(), 0) << c.name;
        EXPECT_TRUE(c.request->text().empty()) << c.name;
    }
}

TEST_F(WebRequestFileTest, LocalFileCanBeDownloadedToAnotherFile) {
    auto copy = folder / "copy.json";
    auto request = WebRequest::Get("file://" + song.string());
    request->setDownloadFile(copy);
    run(request);
    EXPECT_TRUE(request->succeeded()) << request->errorText();
    std::ifstream in(copy, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), R"({"song":"one"})");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// A web-only request (an address a server handed over) reads no local file in any form.
TEST_F(WebRequestFileTest, AWebOnlyRequestRefusesLocalFiles) {
    for (const std::string& url : {"file://" + song.string(), "FILE://localhost" + song.string(), std::string("file:song.json")}) {
        auto request = WebRequest::Get(url);
        request->setWebOnly();
        run(request);
        EXPECT_EQ(request->error(), WebError::InvalidRequest) << url;
        EXPECT_TRUE(request->text().empty()) << url;
        EXPECT_NE(request->errorText().find("only http and https"), std::string::npos) << request->errorText();
    }
}

TEST_F(WebRequestFileTest, AddressesThatAreNeitherWebNorFileAreRefusedBeforeAnyTransfer) {
    const char* urls[] = {
        "ftp://127.0.0.1/secret", "gopher://127.0.0.1/", "javascript:alert(1)", "no address at all", "",
    };
    for (const char* url : urls) {
        bool called = false;
        auto request = WebRequest::Get(url);
        request->onComplete([&](WebRequest& r) { called = r.error() == WebError::InvalidRequest; });
        run(request);
        EXPECT_EQ(request->error(), WebError::InvalidRequest) << url << ": " << request->errorText();
        EXPECT_TRUE(called) << url;
    }
}

TEST_F(WebRequestFileTest, HeadersThatCouldSplitTheRequestAreRefused) {
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"X-Id", "1\r\nX-Injected: yes"},
        {"X-Id\r\nX-Injected", "yes"},
        {"Bad Name", "1"},
        {"", "1"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get("https://127.0.0.1:1/x");
        request->setHeader(c.name, c.value);
        run(request);
        EXPECT_EQ(request->error(), WebError::InvalidRequest) << c.name;
    }
}

}  // namespace
}  // namespace engine
