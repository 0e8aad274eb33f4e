/*
 * Drives the connection check against a local HTTPS server and a port that refuses connections.
 * The component sends a probe when enough game time has passed, while the answers need real time,
 * so the helpers move the two clocks separately: probe() takes one large step to trigger a
 * request, and pumpUntil() takes tiny steps while it sleeps. The on/off switch and the default CA
 * file are static and are set and put back around each test.
 */
#include "game/online/NetworkConnectionStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "https/HttpsTestServer.h"
#include "https/RefusingPort.h"

using engine::GameObject;
using engine::LogLevel;
using game::NetworkConnectionStatus;

namespace {

class NetworkConnectionStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
            ++pings;
            res.status = 503;  // any answer at all means the network is there
            res.set_content("busy", "text/plain");
        });
        server.routes().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Far longer than the one second limit the test sets, so the client gives up first.
            // The sleep ends early when the server stops, which keeps teardown short.
            server.sleepUnlessStopping(std::chrono::seconds(30));
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server.start());
        engine::WebRequest::SetDefaultCaFile(server.caFile());
        // The switch is static, so a test starts with it off and turns it on itself when it wants
        // periodic probes.
        NetworkConnectionStatus::setActive(false);
    }
    void TearDown() override {
        NetworkConnectionStatus::setActive(false);
        engine::WebRequest::SetDefaultCaFile({});
    }

    NetworkConnectionStatus* status(const std::string& url) {
        auto* s = GameObject::Create("Network")->AddComponent<NetworkConnectionStatus>();
        s->pingUrl = url;
        s->pingInterval = 0.25f;  // under the longest frame the clock counts
        s->errorThreshold = 3;
        // Runs Start before the test changes anything else on the component.
        test.step();  // Start
        return s;
    }
    // Frames of almost no game time, with real time passing, until done or a few seconds went.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // At 5 ms of sleep per step, five seconds are at most 1000 steps, or 0.1 s of game
            // time. That is less than the 0.25 s interval, so waiting does not itself bring on
            // another probe.
            test.step(0.0001);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // One periodic probe: a frame that passes the interval, then the wait for its answer.
    void probe(NetworkConnectionStatus* s, const std::string& url, int expectedErrors) {
        s->pingUrl = url;
        int before = pings;
        test.step(0.26);
        bool answered = pumpUntil([&] {
            // A refused probe never reaches the server, so the error count is the sign that it
            // ended. For a successful one the count may already have been 0, so the ping must have
            // arrived as well.
            return s->errorCount == expectedErrors && (expectedErrors > 0 || pings > before);
        });
        ASSERT_TRUE(answered) << url;
    }

    // The query carries a word that the log is later searched for.
    std::string refusedUrl() const { return "https://127.0.0.1:" + std::to_string(refusing.port()) + "/ping?token=hush"; }

    // Declared before the engine, so it is destroyed after it and still stands while the engine
    // shuts down.
    testing_support::HttpsTestServer server;
    testing_support::RefusingPort refusing;
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    // Atomic because the server's handlers run on its own threads while the test reads the count.
    std::atomic<int> pings{0};
};

TEST_F(NetworkConnectionStatusTest, SwitchedOffItNeverAsks) {
    NetworkConnectionStatus* s = status(server.url("/ping"));
    EXPECT_EQ(NetworkConnectionStatus::Instance.get(), s);
    test.frames(600, 0.1);  // a minute of game time
    // A request sent by mistake would need real time to arrive, so give it some before counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    test.step();
    EXPECT_EQ(pings, 0);
    EXPECT_TRUE(s->isConnected);
    EXPECT_EQ(s->pingElapsed, 0.0f);
}

TEST_F(NetworkConnectionStatusTest, ThreeFailuresInARowMeanOfflineAndOneAnswerMeansOnline) {
    NetworkConnectionStatus* s = status(server.url("/ping"));
    NetworkConnectionStatus::setActive(true);
    probe(s, refusedUrl(), 1);
    probe(s, refusedUrl(), 2);
    EXPECT_TRUE(s->isConnected);
    // Two failures are below the threshold of 3, so neither the state nor the log may change yet.
    EXPECT_FALSE(log.contains("CHECKED NETWORK ERROR"));
    probe(s, refusedUrl(), 3);
    EXPECT_FALSE(s->isConnected);
    std::string line = "CHECKED NETWORK ERROR :: PING URL https://127.0.0.1:" + std::to_string(refusing.port()) + "/ping";
    EXPECT_TRUE(log.contains(line));
    EXPECT_FALSE(log.contains("hush")) << "addresses are logged without their query";
    probe(s, server.url("/ping"), 0);  // a 503 is still an answer
    EXPECT_TRUE(s->isConnected);
    // Only frames past the interval probe, in game time.
    int before = pings;
    // Two frames of 0.1 s add 0.2 s, less than the 0.25 s interval, and the short wait after them
    // adds almost nothing.
    test.frames(2, 0.1);
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(pings, before);
}

TEST_F(NetworkConnectionStatusTest, AHostThatNeverAnswersFailsAtTheTimeLimitAndTheCheckAnswersOnce) {
    NetworkConnectionStatus* s = status(server.url("/hang"));
    EXPECT_EQ(s->pingTimeout, 10.0f);
    s->pingTimeout = 1;
    std::vector<bool> answers;
    s->checkNetwork([&](bool ok) { answers.push_back(ok); });
    NetworkConnectionStatus::setActive(true);
    test.step(0.26);  // a periodic probe of the same host
    // Four seconds leave room for the one second limit but end long before the server's 30 second
    // reply.
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty() && s->errorCount == 1; }, 4));
    // Half a second more would reveal a second answer to the same check.
    pumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(answers, std::vector<bool>{false});

    // A host that answers; and the caller hears back even when the component goes first.
    answers.clear();
    s->pingUrl = server.url("/ping");
    s->checkNetwork([&](bool ok) { answers.push_back(ok); });
    // Destroyed while the request is still under way. The callback must nevertheless arrive, once,
    // with the real result.
    GameObject::Destroy(s->gameObject());
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
