#include "game/online/FrcUpdt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendTestRig.h"
#include "LogCapture.h"
#include "ScopedScene.h"
#include "engine/app/EngineComponents.h"
#include "engine/input/InputState.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "https/RefusingPort.h"

namespace {

using namespace std::chrono_literals;
using game::BannerData;
using game::FrcUpdt;
using game::GameConstants;

const std::string kGameId = std::string(GameConstants::PackageId) + ".Android";

std::string entry(const std::string& gameId, const std::string& adsId, const std::string& url = "https://store.test/new") {
    return R"({"gameId":")" + gameId + R"(","adsId":")" + adsId + R"(","url":")" + url + R"("})";
}
BannerData noticeBanner(const std::string& gameId, const std::string& adsId) {
    BannerData b;
    b.gameId = gameId;
    b.adsId = adsId;
    b.url = "https://store.test/new";
    return b;
}
size_t count(const testing_support::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}
std::string listOf(const std::string& entries) { return R"({"list":[)" + entries + "]}"; }

class FrcUpdtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.server.start());
        FrcUpdt::ResetForTests();
    }
    void TearDown() override { FrcUpdt::ResetForTests(); }

    // What a home screen does when it starts.
    FrcUpdt* addNotice() { return engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>(); }
    void answerPost(const std::string& body, int status = 200) { rig.server.answer(rig.callbackPath, {status, body}); }
    void answerBucket(const std::string& body) { rig.server.answer("/ads_master.json", {200, body}); }
    // Every request the check may send has come and been answered.
    void settle(size_t requests) {
        ASSERT_TRUE(rig.runUntil([&] { return rig.server.requests().size() >= requests; }));
        rig.runFor(150ms);
    }
    std::vector<std::string> methodsAndPaths() const {
        std::vector<std::string> out;
        for (const auto& r : rig.server.requests()) out.push_back(r.method + " " + r.path);
        return out;
    }

    backend_testing::BackendRig rig;
    backend_testing::ClickRecorder clicks;
    std::vector<std::string>& opened = clicks.opened;
    sdk::analytics::ScriptedAnalytics* analytics = clicks.analytics.get();
};

TEST_F(FrcUpdtTest, ThisGamesNoticeCoversTheScreenAndLeadsToTheStore) {
    engine::registerEngineComponents();
    std::string error;
    ASSERT_TRUE(engine::installDisplay(rig.test.engine(), {}, error)) << error;
    // A screen beneath with a button in the middle.
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    auto* ok = engine::GameObject::Create("OK", screen);
    ok->AddComponent<engine::RectTransform>()->sizeDelta = {200, 80};
    ok->AddComponent<engine::Image>();
    int beneathClicks = 0;
    ok->AddComponent<engine::Button>()->onClick.AddListener([&] { ++beneathClicks; });

    answerPost(listOf(entry("Android", "FrcUpdt") + "," + entry(kGameId, "FrcUpdt")));
    testing_support::LogCapture log;
    FrcUpdt* notice = addNotice();
    ASSERT_TRUE(rig.runUntil([&] { return notice->overlayShown(); }));
    EXPECT_TRUE(log.contains("Force update " + entry(kGameId, "FrcUpdt")));
    EXPECT_EQ(methodsAndPaths(), std::vector<std::string>{"POST " + rig.callbackPath});
    EXPECT_EQ(rig.server.requests()[0].body, R"({"get_banner_ads":true,"gameId":")" + kGameId + R"(","adsId":"FrcUpdt"})");

    auto* canvas = notice->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 100);
    auto* scaler = notice->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{800, 600}));
    engine::GameObject* panel = notice->gameObject()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{2000, 2000}));
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color, engine::Color::black());
    auto* text = panel->Find("Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Please download new version!!!");
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_NE(text->font, nullptr);

    // A tap on the button beneath reaches only the notice; the notice stays.
    auto& input = engine::InputState::get().script();
    input.press("Screen/OK");
    for (int guard = 0; guard < 100 && input.pending(); ++guard) rig.test.step();
    rig.test.frames(2);
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/new"});
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "BannerAds:Click-FrcUpdt");
    EXPECT_FALSE(analytics->events()[0].value.has_value());
    EXPECT_NE(notice->gameObject()->Find("Panel"), nullptr);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
}

TEST_F(FrcUpdtTest, OnlyThisGamesExactNoticeShowsAndTheBucketIsAskedOnlyForNothing) {
    struct Case {
        const char* name;
        std::string post;
        std::string bucket;
        std::vector<std::string> requests;
        bool shown;
    } cases[] = {
        {"another game's notice", listOf(entry("com.other.Android", "FrcUpdt")), "", {"POST"}, false},
        {"the key in other letters", listOf(entry(kGameId, "frcupdt")), "", {"POST"}, false},
        {"a list without the notice", listOf(entry(kGameId, "home")), "", {"POST"}, false},
        {"nothing, then the bucket lists it", "{}", listOf(entry(kGameId, "FrcUpdt")), {"POST", "GET"}, true},
        {"no function, then the bucket has nothing", "No have function x", "{}", {"POST", "GET"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrcUpdt::ResetForTests();
        rig.server.clearRequests();
        answerPost(c.post);
        answerBucket(c.bucket);
        testing_support::LogCapture log;
        FrcUpdt* notice = addNotice();
        settle(c.requests.size());
        std::vector<std::string> methods;
        for (const auto& r : rig.server.requests()) methods.push_back(r.method);
        EXPECT_EQ(methods, c.requests);
        if (c.requests.size() == 2) {
            EXPECT_EQ(rig.server.requests()[1].path, "/ads_master.json");
            EXPECT_EQ(rig.server.requests()[1].body, rig.server.requests()[0].body);
            EXPECT_TRUE(log.contains("Try to use backup server"));
        }
        EXPECT_EQ(notice->overlayShown(), c.shown);
        EXPECT_EQ(notice->GetComponent<engine::Canvas>() != nullptr, c.shown);
        engine::GameObject::Destroy(notice->gameObject());
        rig.test.step();
    }
}

TEST_F(FrcUpdtTest, AListKeptFromEarlierShowsTheNoticeOnce) {
    // The first notice of the run keeps a list naming the notice; a later one hears nothing,
    // shows from the kept list, and its retry names the notice again.
    FrcUpdt::banners = std::vector<BannerData>{};
    FrcUpdt::banners->push_back(noticeBanner(kGameId, "FrcUpdt"));
    answerPost(R"({"other":1})");
    answerBucket(listOf(entry(kGameId, "FrcUpdt")));
    FrcUpdt* notice = addNotice();
    settle(2);
    EXPECT_TRUE(notice->overlayShown());
    EXPECT_EQ(notice->gameObject()->GetComponents<engine::Canvas>().size(), 1u);
    EXPECT_EQ(notice->gameObject()->childCount(), 1u);
}

// The notice's link is the backend's text: its log line shows the address without the password,
// the token or the signature it carries, and a text in it cannot start a line of its own.
TEST_F(FrcUpdtTest, TheNoticeIsLoggedWithItsLinkRedacted) {
    const std::string link = "https://player:Pa55word@store.test/new?token=T0ken5ecret&sig=S1gnature";
    answerPost(listOf(R"({"gameId":")" + kGameId + R"(","adsId":"FrcUpdt","url":")" + link +
                      R"(","text":"new\r\n[error] FAKE LINE"})"));
    testing_support::LogCapture log;
    FrcUpdt* notice = addNotice();
    ASSERT_TRUE(rig.runUntil([&] { return notice->overlayShown(); }));
    EXPECT_TRUE(log.contains(R"(Force update {"gameId":")" + kGameId +
                             R"(","adsId":"FrcUpdt","url":"https://store.test/new","text":"new\r\n[error] FAKE LINE"})"));
    for (const std::string& line : log.lines()) {
        for (const char* secret : {"Pa55word", "T0ken5ecret", "S1gnature"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
}

TEST_F(FrcUpdtTest, WithoutANetworkBothRequestsFailAndNothingShows) {
    testing_support::RefusingPort refused;
    std::string to = ":443:127.0.0.1:" + std::to_string(refused.port());
    engine::WebRequest::SetTestHostMapping({rig.liveHost + to, rig.bucketHost + to});
    testing_support::LogCapture log;
    FrcUpdt* notice = addNotice();
    ASSERT_TRUE(rig.runUntil([&] { return count(log, "Error While Sending: ") == 2; }));
    rig.runFor(150ms);
    EXPECT_EQ(count(log, "Error While Sending: "), 2);
    EXPECT_TRUE(log.contains("Try to use backup server"));
    EXPECT_FALSE(notice->overlayShown());
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(rig.settings.apiKey), std::string::npos) << line;
        EXPECT_EQ(line.find(rig.settings.credentialSecret), std::string::npos) << line;
    }
}

TEST_F(FrcUpdtTest, OneCheckingNoticeAtATimeAndNoneWhileTheBackendIsOff) {
    testing_support::ScopedScene home{"Home", [](engine::Scene&) {}};
    engine::SceneManager::LoadScene("Home");
    rig.test.step();

    GameConstants::CallBackend = 0;
    addNotice();
    rig.runFor(200ms);
    EXPECT_TRUE(rig.server.requests().empty());
    EXPECT_EQ(FrcUpdt::Instance.get(), nullptr);

    GameConstants::CallBackend = 1;
    answerPost(listOf(entry(kGameId, "home")));
    FrcUpdt* first = addNotice();
    FrcUpdt* second = addNotice();
    settle(1);
    EXPECT_EQ(rig.server.requests().size(), 1u);
    EXPECT_EQ(FrcUpdt::Instance.get(), first);
    EXPECT_EQ(second->gameId, "");

    // The next screen's notice checks again: the first went with its scene.
    engine::SceneManager::LoadScene("Home");
    rig.test.step();
    FrcUpdt* next = addNotice();
    settle(2);
    EXPECT_EQ(rig.server.requests().size(), 2u);
    EXPECT_EQ(FrcUpdt::Instance.get(), next);
}

TEST_F(FrcUpdtTest, BadAnswersAreLoggedAndChangeNothing) {
    game::BackendRequest::timeoutSeconds = 1;
    const std::vector<BannerData> earlier{noticeBanner("com.other.Android", "FrcUpdt")};
    for (const backend_testing::BadAnswer& c : backend_testing::badAnswers()) {
        SCOPED_TRACE(c.name);
        FrcUpdt::ResetForTests();
        FrcUpdt::banners = earlier;
        rig.server.clearRequests();
        answerPost(c.body, c.status);
        answerBucket(c.body);
        testing_support::LogCapture log;
        FrcUpdt* notice = addNotice();
        settle(2);
        EXPECT_EQ(FrcUpdt::banners, earlier);
        EXPECT_FALSE(notice->overlayShown());
        EXPECT_GE(log.errors().size() + count(log, "Error While Sending: "), 2u);
        engine::GameObject::Destroy(notice->gameObject());
        rig.test.step();
    }
}

}  // namespace
