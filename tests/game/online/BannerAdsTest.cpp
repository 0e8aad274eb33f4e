/*
 * Runs promotion banner widgets against a local backend and checks which banner they pick, when
 * the list is asked for, and how pictures, clicks and bad answers are handled. The list, the week
 * promotions and the requested flag are statics of BannerAds shared by the widgets, so the fixture
 * resets them around a test. Some tests fill these statics by hand, so that a widget picks with no
 * request; others script the server's answer and run frames in real time until the widgets or the
 * log show the result. SetData skips the pick and hands a widget its banner directly.
 */
#include "game/online/BannerAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackendTestRig.h"
#include "LogCapture.h"
#include "WeeksBySinger.h"
#include "engine/app/Platform.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "game/online/ImageDownloader.h"
#include "game/play/LevelController.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

namespace {

using namespace std::chrono_literals;
using game::BannerAds;
using game::BannerData;
using game::GameConstants;
using backend_testing::png;

// Entries with this id win over the plain "Android" ones, and a widget that asks for the list ends
// up holding it in gameId.
const std::string kGameId = std::string(GameConstants::PackageId) + ".Android";

BannerData banner(const char* gameId, const char* adsId, const char* text, const char* week = nullptr) {
    BannerData b;
    if (gameId) b.gameId = gameId;
    if (adsId) b.adsId = adsId;
    b.text = text;
    b.url = std::string("https://promo.test/") + text;
    if (week) b.week = week;
    return b;
}

class BannerAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test's body, so no test waits on
        // a server that never came up.
        ASSERT_TRUE(rig.server.start());
        BannerAds::ResetForTests();
        // The week test reads LevelController::Instance and counts on "spooky" being a local week,
        // so the levels must be in place before a list is handled.
        testing_support::weeksBySinger(engine::GameObject::Create("levels"));
    }
    void TearDown() override { BannerAds::ResetForTests(); }

    // A widget as a scene builds it: panel on, background off, a placeholder text.
    BannerAds* widget(const std::string& id, bool requestBanners = true) {
        // The members are filled after AddComponent but before the caller steps a frame. Step no
        // frame in here, or the widget could start its work with an empty id and no parts.
        auto* root = engine::GameObject::Create("banner " + id);
        auto* w = root->AddComponent<BannerAds>();
        auto* panel = engine::GameObject::Create("panel", root);
        w->panel = panel;
        w->image = engine::GameObject::Create("image", panel)->AddComponent<engine::Image>();
        auto* bg = engine::GameObject::Create("background", panel);
        w->background = bg->AddComponent<engine::Image>();
        // Off at first, so that its turning on can serve as the sign that the background picture
        // has arrived.
        bg->SetActive(false);
        w->label = engine::GameObject::Create("label", panel)->AddComponent<engine::Text>();
        w->label->text = "placeholder";
        w->id = id;
        w->requestBanners = requestBanners;
        return w;
    }
    void answerList(const std::string& body, int status = 200) { rig.server.answer(rig.callbackPath, {status, body}); }

    // Declared before clicks, so it is destroyed after it: the link opener, which captures the
    // recorder, is dropped while the engine still exists.
    backend_testing::BackendRig rig;
    backend_testing::ClickRecorder clicks;
    // These two point into clicks and so have to be declared after it.
    std::vector<std::string>& opened = clicks.opened;
    sdk::analytics::ScriptedAnalytics* analytics = clicks.analytics.get();
};

// Own game beats "Android" in either list order. The result week case matches on the week alone:
// neither its game id nor its ads id fits, yet "result-Spooky" finds "SPOOKY". Game ids do heed
// case, so a lower-case "android" is no match.
TEST_F(BannerAdsTest, EachWidgetPicksByItsRules) {
    struct Case {
        const char* name;
        std::string id;
        std::vector<BannerData> list;
        const char* shown;  // the text picked; nullptr: the panel hides
    } cases[] = {
        {"own game before Android", "home", {banner("Android", "home", "default"), banner(kGameId.c_str(), "home", "own")}, "own"},
        {"own game after Android", "home", {banner(kGameId.c_str(), "home", "own"), banner("Android", "home", "default")}, "own"},
        {"Android alone", "home", {banner("Android", "other", "x"), banner("Android", "home", "default")}, "default"},
        {"result week in other case", "result-Spooky", {banner("com.any.thing", "zzz", "week", "SPOOKY")}, "week"},
        {"no match", "home", {banner("com.other.Android", "home", "theirs"), banner("android", "home", "lower")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerAds::banners = c.list;
        BannerAds::requested = true;  // the list came earlier: the widget picks at once
        BannerAds* w = widget(c.id);
        rig.test.frames(2);
        EXPECT_TRUE(w->isDone);
        EXPECT_EQ(w->panel->activeSelf(), c.shown != nullptr);
        EXPECT_EQ(w->label->text, c.shown ? c.shown : "placeholder");
        if (c.shown) {
            EXPECT_EQ(w->url, std::string("https://promo.test/") + c.shown);
        }
        // Gives the engine a frame to take the old widget away before the next case swaps the
        // shared list.
        engine::GameObject::Destroy(w->gameObject());
        rig.test.step();
    }
    EXPECT_TRUE(rig.server.requests().empty());
}

// Unlike a list with entries but no match, which hides the panel, an empty list leaves the panel
// on and the scene's text in place.
TEST_F(BannerAdsTest, AnEmptyListChangesNothingButEndsThePick) {
    BannerAds::banners = std::vector<BannerData>{};
    BannerAds::requested = true;
    BannerAds* w = widget("home");
    rig.test.frames(2);
    EXPECT_TRUE(w->isDone);
    EXPECT_TRUE(w->panel->activeSelf());
    EXPECT_EQ(w->label->text, "placeholder");
}

// A banner counts when its game id contains android and its week is neither empty, local nor
// already taken by an earlier entry. Each one kept raises GetMaxWeek by one, so zeta and alpha
// together give the local count plus two.
TEST_F(BannerAdsTest, WeekPromotionsAreOtherGamesNewWeeksOncePerWeek) {
    struct Case {
        const char* name;
        std::vector<BannerData> list;
        std::vector<std::string> texts;
    } cases[] = {
        {"another game's new week", {banner("com.other.Android", "w", "a", "tankman")}, {"a"}},
        {"two with one week", {banner("com.other.Android", "w", "a", "tankman"), banner("com.third.ANDROID", "w", "b", "tankman")}, {"a"}},
        {"two weeks in list order",
         {banner("com.b.Android", "w", "b", "zeta"), banner("com.a.Android", "w", "a", "alpha")}, {"b", "a"}},
        {"a local week", {banner("com.other.Android", "w", "a", "spooky")}, {}},
        {"an empty week", {banner("com.other.Android", "w", "a", "")}, {}},
        {"no android in the id", {banner("com.other.ios", "w", "a", "tankman")}, {}},
        {"no game id", {banner(nullptr, "w", "a", "tankman")}, {}},
    };
    auto* levels = game::LevelController::Instance.get();
    const int localWeeks = levels->GetMaxWeekLocal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the week "tankman", so what one case kept must be gone before the next
        // is judged.
        BannerAds::ResetForTests();
        BannerAds::OnBannerList(game::BannerDataList{c.list});
        std::vector<std::string> texts;
        for (const BannerData& b : BannerAds::weekBanners) texts.push_back(*b.text);
        // Compares the order as well: zeta stays before alpha because the list had it first.
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(levels->GetMaxWeek(), localWeeks + int(c.texts.size()));
    }
}

TEST_F(BannerAdsTest, TheListIsAskedForOnceARunByAnAllowedWidget) {
    answerList(R"({"list":[{"gameId":"Android","adsId":"home","text":"hello"}]})");
    BannerAds* first = widget("home");
    BannerAds* second = widget("home");
    // May not ask, but still picks from the list the others fetched. Its gameId stays empty, so
    // only the "Android" entry can suit it.
    BannerAds* silent = widget("home", false);
    ASSERT_TRUE(rig.runUntil([&] { return first->isDone && second->isDone && silent->isDone; }));
    EXPECT_EQ(rig.server.requests().size(), 1u);
    EXPECT_EQ(first->gameId, kGameId);
    EXPECT_EQ(silent->gameId, "");
    for (BannerAds* w : {first, second, silent}) EXPECT_EQ(w->label->text, "hello");

    struct Case {
        const char* name;
        int callBackend, showPromo;
        bool requestBanners, requested;
    } cases[] = {
        {"promo banners off", 1, 0, true, false},
        {"widget may not ask", 1, 1, false, false},
        {"backend off: refused, still requested", 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requested flag and, with the next line, the request made above; otherwise no
        // case here could show that a widget held back.
        BannerAds::ResetForTests();
        rig.server.clearRequests();
        GameConstants::CallBackend = c.callBackend;
        GameConstants::ShowPromoBanners = c.showPromo;
        widget("home", c.requestBanners);
        // That nothing was sent can only be seen by giving a request time to arrive.
        rig.runFor(200ms);
        EXPECT_TRUE(rig.server.requests().empty());
        EXPECT_EQ(BannerAds::requested, c.requested);
    }
}

TEST_F(BannerAdsTest, BadAnswersLeaveTheListAndTheWidgetsAsTheyWere) {
    const std::vector<BannerData> earlier{banner("com.other.Android", "home", "earlier", "tankman")};
    for (const backend_testing::BadAnswer& c : backend_testing::badAnswers()) {
        SCOPED_TRACE(c.name);
        BannerAds::ResetForTests();
        // Passing the list in directly does not mark it as requested, so the widget made below
        // still asks the server; the growing request count proves that it did.
        BannerAds::OnBannerList(game::BannerDataList{earlier});
        ASSERT_EQ(BannerAds::weekBanners.size(), 1u);
        answerList(c.body, c.status);
        // A new capture per case: a line left from the previous answer would end the wait below at
        // once.
        testing_support::LogCapture log;
        BannerAds* w = widget("home");
        w->isDone = true;  // keeps its scene state while the answer is judged
        size_t before = rig.server.requests().size();
        ASSERT_TRUE(rig.runUntil([&] { return log.contains("Banner + ") || log.contains("Error While Sending"); }));
        // Lets a late change to the list or the label show itself before the checks.
        rig.test.frames(2);
        EXPECT_GT(rig.server.requests().size(), before);
        EXPECT_EQ(BannerAds::banners, earlier);
        EXPECT_EQ(BannerAds::weekBanners, earlier);
        EXPECT_EQ(w->label->text, "placeholder");
        EXPECT_TRUE(!log.errors().empty() || log.contains("Error While Sending", engine::LogLevel::Warning));
        engine::GameObject::Destroy(w->gameObject());
    }
}

TEST_F(BannerAdsTest, SetDataShowsThePicturesItDownloaded) {
    rig.server.answer("/p.png", {200, png(8, 4), "image/png"});
    rig.server.answer("/bg.png", {200, png(2, 2), "image/png"});
    rig.server.answer("/missing.png", {404, "", "text/plain"});
    BannerAds* w = widget("promo", false);
    // There is no list and the widget may not ask, so what it shows from here on comes from
    // SetData alone.
    rig.test.step();

    BannerData data = banner("Android", "promo", "both");
    data.imageUrl = rig.server.url("/p.png");
    data.bgUrl = rig.server.url("/bg.png");
    w->SetData(data);
    // No frame has run since SetData: the text and isDone are set at once, and only the pictures
    // come later.
    EXPECT_TRUE(w->isDone);
    EXPECT_EQ(w->label->text, "both");
    ASSERT_TRUE(rig.runUntil([&] { return w->image->sprite && w->background->gameObject()->activeSelf(); }));
    // The two pictures differ in width, so a swap between image and background would be caught.
    EXPECT_EQ(w->image->sprite->texture->width(), 8);
    EXPECT_EQ(w->background->sprite->texture->width(), 2);
    EXPECT_TRUE(game::ImageDownloader::isFileExist("promo"));
    EXPECT_TRUE(game::ImageDownloader::isFileExist("promobg"));

    // A failed picture keeps the one shown; an empty picture address fetches the background only.
    auto shown = w->image->sprite;
    rig.server.clearRequests();
    data.imageUrl = rig.server.url("/missing.png");
    data.bgUrl = "";
    w->SetData(data);
    ASSERT_TRUE(rig.runUntil([&] { return rig.server.requests().size() == 1; }));
    // The server has logged the request, but the client may still have to handle the 404; without
    // this wait the next check could pass too early.
    rig.runFor(200ms);
    EXPECT_EQ(w->image->sprite, shown);

    rig.server.clearRequests();
    data.imageUrl = "";
    data.bgUrl = rig.server.url("/bg.png");
    w->SetData(data);
    ASSERT_TRUE(rig.runUntil([&] { return rig.server.requests().size() == 1; }));
    EXPECT_EQ(rig.server.requests()[0].path, "/bg.png");
}

TEST_F(BannerAdsTest, LatePicturesAreLeftAlone) {
    // The last value holds the answer back for 300 ms, so the 700 ms runs below leave time for the
    // picture to arrive and be handled.
    rig.server.answer("/slow.png", {200, png(8, 4), "image/png", 300ms});
    rig.server.answer("/p.png", {200, png(3, 3), "image/png"});
    // A later SetData wins over an earlier picture that arrives after it.
    BannerAds* w = widget("late", false);
    BannerData slow = banner("Android", "late", "slow");
    slow.imageUrl = rig.server.url("/slow.png");
    w->SetData(slow);
    BannerData quick = banner("Android", "late", "quick");
    w->SetData(quick);
    rig.runFor(700ms);
    // The second banner has no picture, so any sprite here could only be the slow one from the
    // first.
    EXPECT_EQ(w->image->sprite, nullptr);

    // A widget gone before its picture came is not touched.
    BannerAds* gone = widget("gone", false);
    BannerData data = banner("Android", "gone", "x");
    data.imageUrl = rig.server.url("/slow.png");
    gone->SetData(data);
    engine::GameObject::Destroy(gone->gameObject());
    rig.runFor(700ms);
    // The stored file shows that the download did finish after the widget was gone, so the late
    // arrival was really put to the test.
    EXPECT_TRUE(game::ImageDownloader::isFileExist("gone"));
}

TEST_F(BannerAdsTest, OnClickOpensTheLinkAndSaysSo) {
    BannerAds* w = widget("result-dad", false);
    w->OnClick();  // no banner yet
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(analytics->events().empty());

    // The ads id differs from the widget's id on purpose: the event must carry the widget's own,
    // "result-dad".
    w->SetData(banner("Android", "someone-else", "clicked"));
    w->OnClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://promo.test/clicked"});
    auto events = analytics->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "BannerAds:Click-result-dad");
    EXPECT_FALSE(events[0].value.has_value());
}

TEST_F(BannerAdsTest, AWidgetMissingItsPartsSkipsThemWithAWarning) {
    rig.server.answer("/p.png", {200, png(4, 4), "image/png"});
    BannerData data = banner("Android", "bare", "text");
    data.imageUrl = rig.server.url("/p.png");
    data.bgUrl = rig.server.url("/p.png");
    BannerAds::banners = std::vector<BannerData>{data};
    BannerAds::requested = true;
    testing_support::LogCapture log;
    auto* bare = engine::GameObject::Create("bare")->AddComponent<BannerAds>();
    bare->id = "bare";
    // Both pictures are fetched even though the widget has nowhere to show them. The wait is for
    // the background's file, and the frames after it let the warnings be logged.
    ASSERT_TRUE(rig.runUntil([&] { return game::ImageDownloader::isFileExist("barebg"); }));
    rig.test.frames(3);
    EXPECT_TRUE(bare->isDone);
    EXPECT_EQ(bare->url, data.url);
    for (const char* part : {"no panel", "no label", "no image for the banner's picture", "no image for the banner's background"})
        EXPECT_TRUE(log.contains(part, engine::LogLevel::Warning)) << part;
}

}  // namespace
