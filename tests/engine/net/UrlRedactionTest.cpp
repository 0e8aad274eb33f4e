#include "engine/net/UrlRedaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestQueue.h"
#include "LogCapture.h"
#include "https/RefusingPort.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(UrlRedactionTest, CredentialsQueryAndFragmentAreDropped) {
    struct Case {
        const char* url;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://user:pw@host:8080/a/b?key=1#top", "https://host:8080/a/b"},
        {"https://host/callback/path", "https://host/callback/path"},
        {"http://host?token=1", "http://host"},
        {"https://host/#frag", "https://host/"},
        {"https://a@b@host/p", "https://host/p"},
        {"https://host/p@x/q?y", "https://host/p@x/q"},  // an '@' in the path is no credential
        {"https://host?next=https://u:p@evil/", "https://host"},
        {"file:///data/song.json", "file:///data/song.json"},
        {"mailto:someone@example.test?subject=x", "mailto:someone@example.test"},
    };
    for (const Case& c : cases) EXPECT_EQ(redactUrl(c.url), c.redacted) << c.url;
}

TEST(UrlRedactionTest, TheOriginKeepsSchemeHostAndPortAloneAndLongPathSegmentsAreMasked) {
    struct Case {
        const char* url;
        const char* origin;
        std::vector<std::string> pathSecrets;
    };
    const Case cases[] = {
        {"https://user:pw@host:8080/callback/Ap1Key123456/SS/Secret0123456789?token=t#x", "https://host:8080",
         {"callback", "Ap1Key123456", "Secret0123456789"}},
        {"https://host", "https://host", {}},
        {"https://host/", "https://host", {}},
        {"https://host?next=/LongSegment1", "https://host", {}},  // the query is no path
        {"https://@/x", "(an address without a host)", {}},
        {"not an address/LongSegment1", "(an address without a host)", {"LongSegment1"}},
        {"", "(an address without a host)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(urlOrigin(c.url), c.origin) << c.url;
        EXPECT_EQ(urlPathSecrets(c.url), c.pathSecrets) << c.url;
    }
}

TEST(UrlRedactionTest, AddressesInsideTextAreRedactedAndTheRestKept) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    const Case cases[] = {
        {"Failed https://u:p@h/x?t=1 and ftp://a:b@c/d.", "Failed https://h/x and ftp://c/d."},
        {"Could not resolve host: example", "Could not resolve host: example"},
        {"redirect to 'https://h/x?t=1' refused", "redirect to 'https://h/x' refused"},
        {"<http://k:s@h/>", "<http://h/>"},
        {"odd ://u:p@h/x?q", "odd ://h/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(redactUrlsInText(c.text), c.redacted) << c.text;
}

TEST(UrlRedactionTest, LogLinesAndErrorTextsOfARequestCarryNoSecrets) {
    testing_support::LogCapture log;
    testing_support::RefusingPort closed;
    std::string address = "https://player:hunter2@127.0.0.1:" + std::to_string(closed.port()) + "/callback/KEY?token=s3cret#x";

    auto request = WebRequest::Get(address);
    request->onComplete([](WebRequest&) { throw std::runtime_error("handler failed"); });
    request->send();
    request->setHeader("X-Late", "1");  // refused, with a warning naming the request
    ASSERT_TRUE(WebRequestQueue::waitFor(*request, 10s));
    WebRequestQueue::shutdown();
    std::vector<std::string> lines = log.lines();

    EXPECT_EQ(request->error(), WebError::ConnectFailed);
    std::string redacted = "https://127.0.0.1:" + std::to_string(closed.port()) + "/callback/KEY";
    EXPECT_EQ(request->redactedUrl(), redacted);
    ASSERT_GE(lines.size(), 2u);
    bool named = false;
    for (const std::string& text : lines) {
        named = named || text.find(redacted) != std::string::npos;
        for (const char* secret : {"hunter2", "player", "s3cret", "token"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    EXPECT_TRUE(named);
    for (const char* secret : {"hunter2", "s3cret"}) EXPECT_EQ(request->errorText().find(secret), std::string::npos);
}

}  // namespace
}  // namespace engine
