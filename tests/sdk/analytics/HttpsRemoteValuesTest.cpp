/*
 * Fetches remote values over HTTPS from a local test server and checks that a good answer makes
 * the analytics service ready, while a bad one leaves it unready with a warning that gives away
 * nothing private. A wrapper around the real source raises a flag when the fetch has answered. The
 * fixture runs frames until it sees that flag, so success and failure go through the same waiting
 * loop.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/net/WebRequest.h"
#include "https/HttpsTestServer.h"
#include "sdk/analytics/FileAnalytics.h"
#include "sdk/analytics/HttpsRemoteValues.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::analytics;

namespace {

// Tells the test when the fetch has answered, whatever the answer.
struct Watched : RemoteValueSource {
    explicit Watched(std::string url, bool& answered) : inner(std::move(url)), answered(answered) {}
    void fetch(std::function<void(std::optional<RemoteValues>)> done) override {
        // The answer may come after this call has returned, so the callback is captured by copy;
        // the wrapper itself has to live until then. The flag is raised for a failed fetch too,
        // otherwise the fixture would wait its full time.
        inner.fetch([this, done](std::optional<RemoteValues> values) {
            answered = true;
            done(std::move(values));
        });
    }
    std::string describe() const override { return inner.describe(); }
    HttpsRemoteValues inner;
    bool& answered;
};

class HttpsRemoteValuesTest : public ::testing::Test {
protected:
    // Set up here and not in a constructor so that ASSERT can stop the test when the server does
    // not start.
    void SetUp() override {
        server.routes().Get("/values.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"MAXHEL": "40", "DBSPEED": 8.5})", "application/json");
        });
        server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // The body alone would be usable, so it is the status that has to make this fetch
            // fail.
            res.set_content(R"({"MAXHEL": "1"})", "application/json");
        });
        server.routes().Get("/html", [](const httplib::Request&, httplib::Response& res) {
            // The opposite case: the request succeeds, but the body is not JSON.
            res.set_content("<html>maintenance</html>", "text/html");
        });
        ASSERT_TRUE(server.start());
        // Lets requests check the server's certificate against its own authority file. The default
        // is set through a static call, so TearDown clears it again.
        engine::WebRequest::SetDefaultCaFile(server.caFile());
    }
    void TearDown() override { engine::WebRequest::SetDefaultCaFile({}); }

    // Initialises analytics on the address and runs frames until the fetch has answered (at
    // most five seconds), and one more for the readiness.
    std::shared_ptr<FileAnalytics> fetchFrom(const std::string& url) {
        answered = false;
        auto a = std::make_shared<FileAnalytics>(rig.test.dataDir() / "events.jsonl", std::make_unique<Watched>(url, answered));
        sdk::Services::install(a);
        a->initialize();
        for (int i = 0; i < 500 && !answered; ++i) {
            rig.step();
            // The request takes real time, which stepping alone does not wait for; without the
            // pause the 500 tries could be over before the server answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Running out of tries ends as a failed check and not as a hang.
        EXPECT_TRUE(answered);
        rig.step();
        return a;
    }
    // Each wrapper holds a reference to this flag, and fetchFrom lowers it before every fetch.
    bool answered = false;

    testing_support::HttpsTestServer server;
    sdk_testing::SdkTestRig rig;
};

TEST_F(HttpsRemoteValuesTest, ValuesFromTheAddressMakeTheServiceReady) {
    auto a = fetchFrom(server.url("/values.json"));
    ASSERT_TRUE(a->isRemoteConfigsReady());
    EXPECT_EQ(a->getRemoteConfigsValueAsString("MAXHEL"), "40");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("DBSPEED"), "8.5");
}

TEST_F(HttpsRemoteValuesTest, AFailedOrUnusableAnswerLeavesTheServiceUnready) {
    std::string plain = server.url("/values.json");
    // Swaps the five letters of "https" for "http" and keeps the rest, so a plain request goes to
    // the same host and path that succeeds over HTTPS.
    plain.replace(0, 5, "http");
    for (const std::string& url : {server.url("/broken"), server.url("/html"), plain}) {
        SCOPED_TRACE(url);
        testing_support::LogCapture log;
        auto a = fetchFrom(url);
        EXPECT_FALSE(a->isRemoteConfigsReady());
        EXPECT_TRUE(log.contains("they stay unready", engine::LogLevel::Warning));
    }
}

// A backend's callback address carries its key and secret in the path: a failure names the
// scheme and host alone, never the path, the query or a password.
TEST_F(HttpsRemoteValuesTest, AFailureNamesOnlyTheSchemeAndHostOfTheAddress) {
    // No route is registered for this path, so the fetch fails and has to be logged.
    std::string url = server.url("/callback/Ap1Key123456/SS/Cr3dentialSecretCr3dentialSecret?token=T0ken5ecret");
    // Puts a user name and password between the scheme and the host, the one place where cutting
    // off the path and query would still leave them in.
    url.insert(std::string("https://").size(), "player:Pa55word@");
    testing_support::LogCapture log;
    auto a = fetchFrom(url);
    EXPECT_FALSE(a->isRemoteConfigsReady());
    std::string origin = server.url("/");
    // Without its final slash this is the exact form the message must use.
    origin.pop_back();
    EXPECT_TRUE(log.contains("Remote values: " + origin + " failed", engine::LogLevel::Warning));
    // Looks through every captured line, not just the warning, since any of them could repeat the
    // address.
    for (const std::string& line : log.lines())
        for (const char* secret : {"Ap1Key123456", "Cr3dentialSecret", "T0ken5ecret", "Pa55word", "callback"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
