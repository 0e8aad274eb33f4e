#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "https/HttpsTestServer.h"
#include "https/RefusingPort.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::HttpsTestServer;
using testing_support::RefusingPort;

const std::string kPicture = [] {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += "picture";
    return s;
}();

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WebRequestDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPicture, "image/png");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Promises 10000 bytes, sends 4000 and hangs up.
        r.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(10000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= 4000) return false;
                std::string part(4000, 'p');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        ASSERT_TRUE(server.start());
        cache = server.folder() / "cache";
        fs::create_directories(cache);
        target = cache / "banner";
        std::ofstream(target, std::ios::binary) << "old picture";
    }

    void TearDown() override { WebRequestQueue::shutdown(); }

    std::shared_ptr<WebRequest> download(const std::string& url, size_t cap = WebRequest::kDefaultMaxResponseBytes) {
        auto request = WebRequest::Get(url);
        request->setDownloadFile(target).setMaxResponseBytes(cap).setCaFile(server.caFile());
        request->send();
        EXPECT_TRUE(WebRequestQueue::waitFor(*request, 10s)) << url;
        return request;
    }

    HttpsTestServer server;
    fs::path cache;
    fs::path target;
};

TEST_F(WebRequestDownloadTest, SuccessfulDownloadReplacesTheFileWhole) {
    auto request = download(server.url("/picture"));
    EXPECT_TRUE(request->succeeded()) << request->errorText();
    EXPECT_EQ(readFile(target), kPicture);
    EXPECT_TRUE(request->text().empty());  // the body went to the file
    EXPECT_EQ(filesIn(cache), std::vector<std::string>{"banner"});
}

TEST_F(WebRequestDownloadTest, FailedDownloadsKeepTheOldFileAndLeaveNoTemporary) {
    RefusingPort closed;
    struct Case {
        std::string url;
        size_t cap;
        WebError error;
        int status;
    };
    const Case cases[] = {
        {server.url("/missing"), WebRequest::kDefaultMaxResponseBytes, WebError::None, 404},
        {server.url("/truncated"), WebRequest::kDefaultMaxResponseBytes, WebError::TransferFailed, 0},
        {server.url("/picture"), 1000, WebError::TooLarge, 0},
        {"https://127.0.0.1:" + std::to_string(closed.port()) + "/picture", WebRequest::kDefaultMaxResponseBytes,
         WebError::ConnectFailed, 0},
    };
    for (const Case& c : cases) {
        auto request = download(c.url, c.cap);
        EXPECT_EQ(request->error(), c.error) << c.url << ": " << request->errorText();
        EXPECT_EQ(request->responseCode(), c.status) << c.url;
        EXPECT_FALSE(request->succeeded()) << c.url;
        EXPECT_EQ(readFile(target), "old picture") << c.url;
        EXPECT_EQ(filesIn(cache), std::vector<std::string>{"banner"}) << c.url;
    }
    // An error page is still readable, from memory.
    EXPECT_EQ(download(server.url("/missing"))->text(), "not here");
}

TEST_F(WebRequestDownloadTest, DownloadIntoAMissingFolderIsAFileError) {
    auto request = WebRequest::Get(server.url("/picture"));
    request->setDownloadFile(cache / "absent" / "banner").setCaFile(server.caFile());
    request->send();
    ASSERT_TRUE(WebRequestQueue::waitFor(*request, 10s));
    EXPECT_EQ(request->error(), WebError::FileFailed);
    EXPECT_NE(request->errorText().find("absent"), std::string::npos) << request->errorText();
}

}  // namespace
}  // namespace engine
