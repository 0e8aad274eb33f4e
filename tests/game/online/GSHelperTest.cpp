#include "game/online/GSHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BackendTestRig.h"
#include "LogCapture.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "game/online/GSRestAPI.h"
#include "https/RefusingPort.h"

namespace {

using namespace std::chrono_literals;
using backend_testing::BackendRig;
using game::BannerDataList;
using game::GameConstants;
using game::GSHelper;
using game::GSRestAPI;
using testing_support::BackendTestServer;

struct Outcome {
    int calls = 0;
    std::optional<BannerDataList> list;
};

class GSHelperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.server.start()); }

    GSRestAPI* makeClient(GSRestAPI::BackendStage stage = GSRestAPI::BackendStage::LIVE) {
        auto* client = engine::GameObject::Create("client")->AddComponent<GSRestAPI>();
        client->stage = stage;
        return client;
    }
    void ask(Outcome& outcome, const std::string& gameId = "com.ivorak.game.Android", const std::string& adsId = "home") {
        GSHelper::Instance()->RQGetAdsData(gameId, adsId, [&outcome](std::optional<BannerDataList> list) {
            ++outcome.calls;
            outcome.list = std::move(list);
        });
    }
    // No line of the whole run may show the key or the secret.
    void expectNoSecretIn(const testing_support::LogCapture& log) {
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find(rig.settings.apiKey), std::string::npos) << line;
            EXPECT_EQ(line.find(rig.settings.credentialSecret), std::string::npos) << line;
        }
    }

    BackendRig rig;
};

TEST_F(GSHelperTest, TheBodyPathHeaderAndStageReachTheBackendAsComposed) {
    testing_support::LogCapture log;
    rig.server.answer(rig.callbackPath, {200, "{}"});
    makeClient(GSRestAPI::BackendStage::PREVIEW);
    Outcome outcome;
    ask(outcome, "com.ivorak.game.Android", "quote\"Việt");
    ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));

    auto requests = rig.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, rig.callbackPath);
    EXPECT_EQ(requests[0].header("Host"), rig.previewHost);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(requests[0].body, "{\"get_banner_ads\":true,\"gameId\":\"com.ivorak.game.Android\",\"adsId\":\"quote\\\"Việt\"}");
    expectNoSecretIn(log);
}

TEST_F(GSHelperTest, TheBackupObjectIsFetchedOnlyWhenAskedForAndNamed) {
    rig.server.answer(rig.callbackPath, {200, "{}"});
    rig.server.answer("/ads_master.json", {200, "{}"});

    // useBackup with no backup object still calls the backend.
    GSRestAPI* client = makeClient();
    client->useBackup = true;
    int answers = 0;
    client->GetRequest("{\"a\":1}", [&](const std::string&) { ++answers; }, [] {}, "");
    ASSERT_TRUE(rig.runUntil([&] { return answers == 1; }));
    ASSERT_EQ(rig.server.requests().size(), 1u);
    EXPECT_EQ(rig.server.requests()[0].method, "POST");
    EXPECT_EQ(rig.server.requests()[0].path, rig.callbackPath);

    // The backup switch sends the banner request to the bucket, body and header included.
    rig.server.clearRequests();
    GameConstants::UseBackupServer = 1;
    Outcome outcome;
    ask(outcome);
    ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));
    auto requests = rig.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/ads_master.json");
    EXPECT_EQ(requests[0].header("Host"), rig.bucketHost);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(requests[0].body, GSHelper::BannerRequestBody("com.ivorak.game.Android", "home"));
}

TEST_F(GSHelperTest, EveryAnswerCallsBackOnceWithAListOrNothing) {
    const std::string list =
        R"({"list":[{"gameId":"Android","adsId":"home","url":"https://x.test/a","extra":1},{"week":null}]})";
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool givesList;
        bool logsError;
    } cases[] = {
        {"list", 200, list, true, false},
        {"empty object", 200, "{}", false, false},
        {"empty", 200, "", false, false},
        {"no function", 200, "Error: No have function get_banner_ads here", false, false},
        {"404 nothing", 404, "{}", false, false},
        {"500 html", 500, "<html><body>Internal error</body></html>", false, true},
        {"malformed", 200, "{\"list\":[", false, true},
        {"list a string", 200, R"({"list":"no"})", false, true},
        {"entry a number", 200, R"({"list":[5]})", false, true},
        {"member a number", 200, R"({"list":[{"gameId":7}]})", false, true},
        {"addresses with secrets", 200,
         R"({"list":[{"gameId":"Android","adsId":"home","url":"https://player:Pa55word@x.test/a?token=T0ken5ecret&sig=S1gnature"}]})",
         true, false},
        {"the request echoed", 404, "No route /callback/" + rig.settings.apiKey + "/SS/" + rig.settings.credentialSecret +
                                        "\r\n[error] FAKE LINE", false, true},
    };
    makeClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        rig.server.answer(rig.callbackPath, {c.status, c.body, "text/html"});
        Outcome outcome;
        ask(outcome);
        ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));
        rig.runFor(50ms);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.list.has_value(), c.givesList);
        EXPECT_EQ(!log.errors().empty(), c.logsError);
        EXPECT_TRUE(log.contains("Banner + com.ivorak.game.Android - home : "));
        expectNoSecretIn(log);
        for (const std::string& line : log.lines()) {
            for (const char* secret : {"Pa55word", "T0ken5ecret", "S1gnature"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        }
    }
}

TEST_F(GSHelperTest, AListIsReadByMemberName) {
    rig.server.answer(rig.callbackPath,
                      {200, R"({"other":1,"list":[{"text":"Hi","gameId":"Android","adsId":"home","bgUrl":null},{}]})"});
    makeClient();
    Outcome outcome;
    ask(outcome);
    ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));
    ASSERT_TRUE(outcome.list && outcome.list->list);
    ASSERT_EQ(outcome.list->list->size(), 2u);
    const game::BannerData& first = (*outcome.list->list)[0];
    EXPECT_EQ(first.gameId, "Android");
    EXPECT_EQ(first.text, "Hi");
    EXPECT_FALSE(first.bgUrl.has_value());
    EXPECT_FALSE(first.url.has_value());
    EXPECT_EQ(first.ToJson(), R"({"gameId":"Android","adsId":"home","text":"Hi"})");
    EXPECT_EQ((*outcome.list->list)[1], game::BannerData{});
}

TEST_F(GSHelperTest, NoAnswerGivesTheWarningAndNothing) {
    testing_support::RefusingPort refused;
    game::BackendRequest::timeoutSeconds = 0.5;
    struct Case {
        const char* name;
        BackendTestServer::Answer answer;
        bool refusedPort;
    } cases[] = {
        {"over the cap", {200, std::string(game::BackendRequest::kMaxAnswerBytes + 1, 'x')}, false},
        {"stalled", {200, "{}", "application/json", 5s}, false},
        {"refused port", {200, "{}"}, true},
    };
    makeClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.server.answer(rig.callbackPath, c.answer);
        if (c.refusedPort)
            engine::WebRequest::SetTestHostMapping({rig.liveHost + ":443:127.0.0.1:" + std::to_string(refused.port())});
        testing_support::LogCapture log;
        Outcome outcome;
        ask(outcome);
        ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));
        rig.runFor(50ms);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.list.has_value());
        EXPECT_TRUE(log.contains("Error While Sending: ", engine::LogLevel::Warning));
        expectNoSecretIn(log);
    }
}

TEST_F(GSHelperTest, WithTheSwitchOffNothingIsSentOrCalled) {
    GameConstants::CallBackend = 0;
    makeClient();
    Outcome outcome;
    ask(outcome);
    rig.runFor(300ms);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_TRUE(rig.server.requests().empty());
}

TEST_F(GSHelperTest, ADestroyedClientCallsNothingBack) {
    rig.server.answer(rig.callbackPath, {200, "{}", "application/json", 1s});
    GSRestAPI* client = makeClient();
    Outcome outcome;
    ask(outcome);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.server.requests().empty(); }));
    engine::GameObject::Destroy(client->gameObject());
    rig.runFor(1500ms);
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(GSHelperTest, WithoutAClientOneIsMadeAndAsked) {
    rig.server.answer(rig.callbackPath, {200, R"({"list":[]})"});
    ASSERT_EQ(GSRestAPI::instance.get(), nullptr);
    Outcome outcome;
    ask(outcome);
    ASSERT_NE(GSRestAPI::instance.get(), nullptr);
    ASSERT_TRUE(rig.runUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(rig.server.requests().size(), 1u);
    ASSERT_TRUE(outcome.list && outcome.list->list);
    EXPECT_TRUE(outcome.list->list->empty());

    // A later client takes over; the first stays.
    GSRestAPI* first = GSRestAPI::instance.get();
    GSRestAPI* second = makeClient();
    EXPECT_EQ(GSRestAPI::instance.get(), second);
    EXPECT_FALSE(first->isDestroyed());
}

TEST(GSHelperBodyTest, InvalidUtf8IsReplacedNotThrown) {
    std::string body;
    EXPECT_NO_THROW(body = GSHelper::BannerRequestBody("com.x.Android", std::string("a\xff") + "b"));
    EXPECT_EQ(body, "{\"get_banner_ads\":true,\"gameId\":\"com.x.Android\",\"adsId\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST(GSHelperBodyTest, LoggedAnswersAreCutEscapedAndRedacted) {
    struct Case {
        std::string answer;
        std::string logged;
    };
    const Case cases[] = {
        {"a\nb\x01" "c", "a\\nb\\x01c"},
        {"{\"msg\":\"ok\"}\r\n[error] FAKE LINE", "{\"msg\":\"ok\"}\\r\\n[error] FAKE LINE"},
        {R"({"url":"https://cdn.test/pic.png?token=T0ken5ecret&sig=S1g"})", R"({"url":"https://cdn.test/pic.png"})"},
        {R"({"url":"https://player:Pa55word@cdn.test/a"})", R"({"url":"https://cdn.test/a"})"},
        // The cut leaves room for its mark and falls before the two bytes of é.
        {std::string(1996, 'x') + "é and more", std::string(1996, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(game::BackendRequest::ForLog(c.answer), c.logged) << c.answer.substr(0, 80);
}

}  // namespace
