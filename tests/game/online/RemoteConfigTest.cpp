/*
 * Checks how remote values travel from the analytics service, or from the copy cached in
 * StoredSettings, into the static GameConstants fields, and when onConfigLoaded is raised. Most
 * tests use a scripted service that becomes ready on a chosen frame: they set its values, wake a
 * RemoteConfig or call LoadNewConfig, step the engine, then compare fields, cache, log and the
 * frames of the raises. The last fixture uses the real service with a local HTTPS server to cover
 * failed fetches. Constants, services and the event are shared statics, so fixtures reset them
 * around each test.
 */
#include "game/online/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/core/Text.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/play/LevelController.h"
#include "https/HttpsTestServer.h"
#include "https/RefusingPort.h"
#include "sdk/SdkModule.h"
#include "sdk/SdkServices.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"

using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::StoredSettings;
using game::GameConstants;
using game::LevelController;
using game::RemoteConfig;
using sdk::analytics::ScriptedAnalytics;

namespace {

// The warnings about one rejected value.
std::vector<std::string> rejections(const testing_support::LogCapture& log) {
    std::vector<std::string> out;
    // Both the prefix at the very start and the phrase must match, so other lines from the same
    // source are not counted as rejections.
    for (const auto& line : log.lines())
        if (line.find("RemoteConfig :: ") == 0 && line.find("the value stays") != std::string::npos) out.push_back(line);
    return out;
}

// The text between the first pair of quotes of a rejection warning.
std::string quotedValue(const std::string& line) {
    size_t open = line.find('\'');
    // Searches from the end, so an apostrophe inside the value does not cut it short. With a
    // single quote in the line both searches find the same place and the result is empty.
    size_t close = line.rfind('\'');
    return open == std::string::npos || close <= open ? "" : line.substr(open + 1, close - open - 1);
}

// Three songs a, b and c, one per week, with weeks counted from 0. A week order of "213" counts
// from 1, so it puts the second week first and the play order reads "bac".
std::shared_ptr<game::SongData> threeWeeks() {
    auto data = std::make_shared<game::SongData>();
    const char* ids[] = {"a", "b", "c"};
    for (int week = 0; week < 3; ++week) {
        data->AddSong(std::string("Song ") + ids[week], "", std::string("Singer ") + ids[week], ids[week]);
        data->listSong.back()->week = week;
    }
    return data;
}

std::string playOrder(const LevelController& levels) {
    std::string out;
    for (const auto& song : levels.listLevel) out += song->id;
    return out;
}

// A headless engine with its own stored settings and the SDK's frame hooks; the scripted
// analytics service becomes ready on the frame a test asks for.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetToDefaults();
        game::RegisterGameComponents();
        // The event is static and the listener captures this fixture, so TearDown must remove it
        // by the handle kept in raised. Storing the frame number lets a test check both how often
        // and when a raise came.
        raised = RemoteConfig::onConfigLoaded.add([this] { raiseFrames.push_back(engine::Time::frameCount()); });
        start();
    }
    void TearDown() override {
        RemoteConfig::onConfigLoaded.remove(raised);
        GameConstants::ResetToDefaults();
        sdk::Services::reset();
    }

    // Also after a restart: a new run of the game with the constants back at their defaults.
    void start() {
        sdk::Services::reset();
        // Each new engine needs the module again, which is why tests that restart or replace the
        // engine come back through start().
        test->engine().addModule(std::make_unique<sdk::SdkModule>());
        analytics = std::make_shared<ScriptedAnalytics>();
        sdk::Services::install(analytics);
    }
    void restart() {
        test->restart();
        // The constants are static. Putting them back by hand ensures that a value seen after the
        // restart came from the cache or the service, not from the run before.
        GameConstants::ResetToDefaults();
        start();
    }
    void readyNow() {
        // Ready on the next frame, which the step then reaches, so the service is ready when this
        // returns.
        analytics->becomeReadyOnFrame(engine::Time::frameCount() + 1);
        test->step();
    }
    RemoteConfig* wake(const std::string& name = "RemoteConfig") {
        // Adding the component wakes it, and waking already loads once and raises the event,
        // before any frame has run.
        return GameObject::Create(name)->AddComponent<RemoteConfig>();
    }
    LevelController* levels() {
        GameObject* object = GameObject::Create("LevelController");
        // Kept inactive until the song list is set, because the level model builds its play order
        // as it wakes.
        object->SetActive(false);
        auto* l = object->AddComponent<LevelController>();
        l->songData = threeWeeks();
        object->SetActive(true);
        return l;
    }

    // Held by pointer because one test replaces it with an engine that has other options.
    std::unique_ptr<testing_support::TestEngine> test = std::make_unique<testing_support::TestEngine>();
    std::shared_ptr<ScriptedAnalytics> analytics;
    testing_support::LogCapture log;
    std::vector<int64_t> raiseFrames;
    int raised = 0;
};

// The field a key sets, as text, so that one table holds every type.
std::string fieldText(std::string_view key) {
    if (key == "MAXHEL") return std::to_string(GameConstants::MaxHealth);
    if (key == "HDCSAM") return std::to_string(GameConstants::HealthLoss);
    if (key == "DBSPEED") return engine::text::formatFloat(GameConstants::BaseSpeed, 6);
    // Any other key falls through to the main colour, so a new key in the table needs its own line
    // above.
    const Color& c = GameConstants::MainColor;
    // Adding a half rounds to the nearest byte. The alpha 80 in hex is 128 / 255 as a float, and
    // plain truncation could turn it into 127.
    auto byte = [](float v) { return std::to_string(int(v * 255 + 0.5f)); };
    return byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + byte(c.a);
}

TEST_F(RemoteConfigTest, EachValueIsUsedWhenItReadsAsItsTypeAndLeavesTheFieldOtherwise) {
    // An escape sequence and 100000 digits in one value, to show that the warning both shortens
    // what it quotes and keeps control characters out.
    const std::string huge = "\x1b[2J" + std::string(100000, '7');
    // The literal is split because "\02" would read as one octal escape, and the length is given
    // because a plain C string would end at the zero.
    const std::string nul("4\0" "2", 3);
    struct Case {
        const char* key;
        std::string text;
        const char* result;  // the field afterwards; none: unchanged, with one warning
    };
    // The refusals cover different reasons: 9999999999 does not fit a 32-bit int, 1e39 is above
    // the largest float of about 3.4e38, and 0,5 has a comma. Spaces and line ends around an
    // integer are accepted, but a colour with a line end is not. The last row has to stay last,
    // because a check after the loop reads its warning.
    const Case cases[] = {
        {"MAXHEL", " 42 ", "42"},
        {"MAXHEL", "42\r\n", "42"},
        {"HDCSAM", "-12", "-12"},  // no range check: the readers guard what they cannot use
        {"MAXHEL", "4.2", nullptr},
        {"MAXHEL", "4x", nullptr},
        {"MAXHEL", "9999999999", nullptr},
        {"MAXHEL", nul, nullptr},
        {"MAXHEL", "1\n2", nullptr},
        {"MAXHEL", huge, nullptr},
        {"MAXHEL", "\x1b]0;owned\x07" "5", nullptr},
        {"DBSPEED", "0.05", "0.05"},
        {"DBSPEED", "1e39", nullptr},
        {"DBSPEED", "nan", nullptr},
        {"DBSPEED", "inf", nullptr},
        {"DBSPEED", "0,5", nullptr},
        {"DBSPEED", "8\x1b[0m", nullptr},
        {"maColor", "#A0DDFF80", "160,221,255,128"},
        {"maColor", "#FFF", "255,255,255,255"},
        {"maColor", "A0DDFF", nullptr},
        {"maColor", "#FFF\n", nullptr},
    };
    readyNow();
    for (const auto& c : cases) {
        // Only 20 units go into the label, so a failure with the huge value stays readable.
        std::string label = std::string(c.key) + " '" + engine::text::utf16Prefix(c.text, 20) + "'";
        GameConstants::ResetToDefaults();
        // Read after the reset, so for a rejected value "unchanged" means the default.
        std::string before = fieldText(c.key);
        log.clear();
        analytics->setRemoteValues({{c.key, c.text}});
        // The load covers the other remote keys too. They are undefined at the service here and
        // must not add warnings of their own.
        RemoteConfig::LoadNewConfig();
        EXPECT_EQ(fieldText(c.key), c.result ? c.result : before) << label;
        // What the service gave is the next run's starting point, used or not.
        EXPECT_EQ(StoredSettings::GetString(c.key, "(none)"), c.text) << label;
        auto warnings = rejections(log);
        if (c.result) {
            EXPECT_TRUE(warnings.empty()) << label;
            continue;
        }
        // An assertion rather than an expectation, because the lines below index the first
        // warning.
        ASSERT_EQ(warnings.size(), 1u) << label;
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << label;
        std::string shown = quotedValue(warnings[0]);
        EXPECT_LE(engine::text::utf16Length(shown), 64u) << label;
        // Unsigned, so that bytes of 0x80 and above, which UTF-8 text uses, compare as large
        // numbers and pass.
        for (unsigned char ch : shown) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << label;
    }
    // The log still holds the last case, since it is cleared only at the start of each one. The
    // line end in the value is quoted as a backslash and an n.
    EXPECT_EQ(quotedValue(rejections(log).empty() ? "" : rejections(log)[0]), "#FFF\\n");
    // A float that reads is logged with its key; a new main colour leaves the derived ones.
    analytics->setRemoteValues({{"DBSPEED", "0.05"}, {"maColor", "#000"}});
    log.clear();
    RemoteConfig::LoadNewConfig();
    EXPECT_TRUE(log.contains("DBSPEED = 0.05"));
    // 300 / 255 is about 1.18, so the expected default is brighter than a colour byte could give.
    // Setting the main colour to black must not recompute it.
    EXPECT_FLOAT_EQ(GameConstants::BrightColor.r, 300 / 255.0f);
    EXPECT_FLOAT_EQ(GameConstants::DarkColor.g, 151 / 255.0f);
}

// Loads "0.05", "1,6" and "1.5e1" and checks they read in the game's one culture.
void expectFixedCultureNumbers(ScriptedAnalytics& analytics) {
    // Starts from the defaults, because the check on NoteUnitSize expects the default of 1.6 to
    // survive the load.
    GameConstants::ResetToDefaults();
    analytics.setRemoteValues({{"DBSPEED", "0.05"}, {"DBSIZE", "1,6"}, {"MINTCF", "1.5e1"}});
    RemoteConfig::LoadNewConfig();
    // A parser such as strtof that follows the program's locale would stop at the point in a comma
    // locale and read 0.
    EXPECT_EQ(GameConstants::BaseSpeed, 0.05f);
    EXPECT_EQ(GameConstants::NoteUnitSize, 1.6f);  // "1,6" is no number here: unchanged
    EXPECT_EQ(GameConstants::MinFocusInterval, 15.0f);
}

TEST_F(RemoteConfigTest, NumbersReadTheSameWithACommaDecimalProgramLocale) {
    readyNow();
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
    };
    // Replaces only the number punctuation of the classic locale. The locale object takes
    // ownership of the facet, so nothing deletes it here. This is the C++ global locale, which
    // streams pick up; the next test covers the C one.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    expectFixedCultureNumbers(*analytics);
    std::locale::global(previous);
}

TEST_F(RemoteConfigTest, NumbersReadTheSameInTheGermanLocale) {
    readyNow();
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    expectFixedCultureNumbers(*analytics);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(RemoteConfigTest, WithoutCacheOrServiceTheDefaultsStayAndTheWakingLoadIsTheOnlyOne) {
    RemoteConfig* config = wake();
    EXPECT_EQ(RemoteConfig::Instance.get(), config);
    // Three hundred frames with a service that does not become ready: no further load may follow
    // the one at frame 0, and no default may be written to the cache.
    test->frames(300);
    EXPECT_EQ(raiseFrames, std::vector<int64_t>{0});
    EXPECT_FALSE(config->isLoaded);
    EXPECT_EQ(GameConstants::MaxHealth, 30);
    EXPECT_EQ(GameConstants::WeekOrder, 123456789);
    EXPECT_EQ(GameConstants::PressBandHalfHeight, 1.0f);
    EXPECT_EQ(GameConstants::MainColor, Color::fromBytes(160, 221, 255));
    for (const auto& entry : GameConstants::RemoteKeys()) EXPECT_FALSE(StoredSettings::HasKey(entry.key)) << entry.key;
    EXPECT_TRUE(rejections(log).empty());
}

TEST_F(RemoteConfigTest, TheFirstReadyFrameReloadsOnceAndTheLevelModelRebuildsOnce) {
    analytics->setRemoteValues({{"SDWEEKSRT", "213"}, {"MAXHEL", "50"}});
    analytics->becomeReadyOnFrame(20);
    RemoteConfig* config = wake();
    LevelController* level = levels();
    std::vector<std::string> rebuilt;  // the play order after each raise the level model heard
    // Added once the level model is awake, so its own listener comes first and the order recorded
    // here is the rebuilt one.
    RemoteConfig::onConfigLoaded.add([&] { rebuilt.push_back(playOrder(*level)); }, level);
    EXPECT_EQ(playOrder(*level), "abc");

    // Stops one frame short of the service becoming ready, so the next step isolates the reload.
    test->frames(19);
    EXPECT_FALSE(config->isLoaded);
    EXPECT_EQ(GameConstants::WeekOrder, 123456789);
    test->step();  // frame 20
    EXPECT_TRUE(config->isLoaded);
    EXPECT_EQ(GameConstants::WeekOrder, 213);
    EXPECT_EQ(GameConstants::MaxHealth, 50);
    EXPECT_EQ(rebuilt, std::vector<std::string>{"bac"});
    // A service that stays ready must not cause a reload on later frames.
    test->frames(120);
    EXPECT_EQ(raiseFrames, (std::vector<int64_t>{0, 20}));
    EXPECT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(StoredSettings::GetString("MAXHEL"), "50");
    EXPECT_EQ(StoredSettings::GetString("DBSPEED", "(none)"), "");  // undefined at the service: cached empty
}

TEST_F(RemoteConfigTest, AServiceReadyBeforeWakingGivesTwoLoadsAndTwoRaises) {
    analytics->setRemoteValues({{"MAXHEL", "45"}});
    readyNow();
    test->frames(2);
    RemoteConfig* config = wake();
    EXPECT_EQ(GameConstants::MaxHealth, 45);  // the waking load already reads the service
    int64_t woke = engine::Time::frameCount();
    test->frames(60);
    EXPECT_TRUE(config->isLoaded);
    // The waking load does not count as the reload for a ready service, so that one still follows
    // a frame later, even though the values were already read.
    EXPECT_EQ(raiseFrames, (std::vector<int64_t>{woke, woke + 1}));
}

TEST_F(RemoteConfigTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsEverything) {
    test->writeContent("scenes/ConfigHome.scene", R"({"objects": [{"name": "RemoteConfig", "components": [{"type": "RemoteConfig"}]}]})");
    test->writeContent("scenes/ConfigGame.scene", R"({"objects": [{"name": "RemoteConfig", "components": [{"type": "RemoteConfig"}]},
                                                            {"name": "Other"}]})");
    engine::SceneManager::LoadScene("ConfigHome");
    test->step();
    RemoteConfig* first = RemoteConfig::Instance.get();
    ASSERT_NE(first, nullptr);
    readyNow();
    // readyNow() makes the service ready; one more frame gives the component time to notice and
    // finish its reload.
    test->step();
    ASSERT_TRUE(first->isLoaded);
    size_t raises = raiseFrames.size();
    int listeners = 0;
    RemoteConfig::onConfigLoaded.add([&] { ++listeners; }, first);

    engine::SceneManager::LoadScene("ConfigGame");
    // A few frames let the scene come in and the copy's object be removed before anything is
    // counted.
    test->frames(3);
    EXPECT_EQ(RemoteConfig::Instance.get(), first);
    EXPECT_TRUE(first->isLoaded);
    EXPECT_EQ(GameObject::FindObjectsOfType<RemoteConfig>(true).size(), 1u);
    EXPECT_NE(GameObject::FindByName("Other"), nullptr);  // only the copy's own object went
    EXPECT_EQ(raiseFrames.size(), raises);                // the copy neither loaded nor raised
    RemoteConfig::onConfigLoaded.invoke();
    EXPECT_EQ(listeners, 1);
}

TEST_F(RemoteConfigTest, ALevelModelThatWakesFirstStillEndsWithTheCachedWeekOrder) {
    StoredSettings::SetString("SDWEEKSRT", "213");
    LevelController* level = levels();
    EXPECT_EQ(playOrder(*level), "abc");
    // The waking load takes "213" from the cache and raises the event, and the level model
    // rebuilds within this call, as no frame runs before the next check.
    wake();
    EXPECT_EQ(playOrder(*level), "bac");
    test->frames(5);
    EXPECT_EQ(playOrder(*level), "bac");
}

TEST_F(RemoteConfigTest, ACachedValueCarriesIntoTheNextRunUntilTheServiceTakesItBack) {
    struct Case {
        const char* secondRunSays;
        bool warns;
    };
    // An empty text means the service no longer defines the value, and "forty" is one that does
    // not read as a number. Both end the cached 40, but only the second earns a warning.
    for (const Case& c : {Case{"", false}, Case{"forty", true}}) {
        SCOPED_TRACE(c.secondRunSays);
        // The second case would otherwise start with what the first left in the cache, which
        // outlives a restart.
        StoredSettings::DeleteAll();
        analytics->setRemoteValues({{"MAXHEL", "40"}});
        analytics->becomeReadyOnFrame(1);
        wake();
        test->frames(2);
        EXPECT_EQ(GameConstants::MaxHealth, 40);

        restart();  // the service is slow this time: the cached copy holds
        analytics->setRemoteValues({{"MAXHEL", c.secondRunSays}});
        analytics->becomeReadyOnFrame(10);
        wake();
        EXPECT_EQ(GameConstants::MaxHealth, 40);
        // Cleared after waking, so only warnings from the reload on frame 10 are counted.
        log.clear();
        test->frames(12);
        EXPECT_EQ(GameConstants::MaxHealth, 40) << "the field keeps its value for the rest of the run";
        EXPECT_EQ(rejections(log).size(), c.warns ? 1u : 0u);

        restart();  // no service at all: the cache now holds what the service last said
        log.clear();
        wake();
        // With the constants back at 30, the cached empty text or "forty" cannot set the field, so
        // the default shows. "forty" is parsed again from the cache and so warns again.
        EXPECT_EQ(GameConstants::MaxHealth, 30);
        EXPECT_EQ(rejections(log).size(), c.warns ? 1u : 0u);
        restart();
    }
}

TEST_F(RemoteConfigTest, DevelopmentBuildsTakeTheOverrideListBeforeCacheAndService) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development);
        // Destroyed first, because make_unique would otherwise build the new engine while the old
        // one still exists.
        test.reset();
        test = std::make_unique<testing_support::TestEngine>(testing_support::TestEngine::Options{.developmentBuild = development});
        GameConstants::ResetToDefaults();
        start();
        // Stored after the new engine is up, since each engine has its own settings. Cache 7,
        // service 9 and override 2.5 all differ, so the field tells which source won.
        StoredSettings::SetString("OBOXT", "7");
        analytics->setRemoteValues({{"OBOXT", "9"}, {"MAXHEL", "41"}});
        readyNow();
        RemoteConfig::LoadNewConfig();
        EXPECT_EQ(GameConstants::PressBandHalfHeight, development ? 2.5f : 9.0f);
        // An overridden key leaves the cache alone, so the 7 remains. Without the override the
        // service's 9 replaces it.
        EXPECT_EQ(StoredSettings::GetString("OBOXT"), development ? "7" : "9");
        EXPECT_EQ(GameConstants::MaxHealth, 41);
        EXPECT_EQ(StoredSettings::GetString("MAXHEL"), "41");
    }
}

TEST_F(RemoteConfigTest, AKeyLongerThanTwelveCharactersIsReportedAndStillAnswers) {
    // Thirteen letters and twelve, one on either side of the limit. The shorter is asked first, so
    // that the log can be checked while still free of the error.
    analytics->setRemoteValues({{"ABCDEFGHIJKLM", "17"}, {"ABCDEFGHIJKL", "12"}});
    readyNow();
    EXPECT_EQ(RemoteConfig::GetRemoteInt("ABCDEFGHIJKL", 0), 12);
    EXPECT_FALSE(log.contains("ERROR : KEY IS NOT ALLOW THAN 12"));
    EXPECT_EQ(RemoteConfig::GetRemoteInt("ABCDEFGHIJKLM", 0), 17);
    EXPECT_TRUE(log.contains("ERROR : KEY IS NOT ALLOW THAN 12", LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetString("ABCDEFGHIJKLM"), "17");
    // The typed lookups answer with the default for what does not read.
    analytics->setRemoteValues({{"T", "x"}});
    // "x" reads neither as a number nor as a colour, so each lookup falls back to the default it
    // was given.
    EXPECT_EQ(RemoteConfig::GetRemoteFloat("T", 1.5f), 1.5f);
    EXPECT_EQ(RemoteConfig::GetRemoteColor("T", Color::black()), Color::black());
    EXPECT_EQ(RemoteConfig::GetRemoteInt("missing", 3), 3);
}

// The fetch of the real service, from the test HTTPS server, with a time limit of one second.
class RemoteConfigFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetToDefaults();
        game::RegisterGameComponents();
        server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // The body would be a valid set of values. Were the status ignored, MaxHealth would
            // become 1 and the test would notice.
            res.set_content(R"({"MAXHEL": "1"})", "application/json");
        });
        server.routes().Get("/html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Longer than both the one second limit and the 3.5 second bound the test puts on the
            // wait.
            server.sleepUnlessStopping(std::chrono::milliseconds(4000));
            res.set_content(R"({"MAXHEL": "1"})", "application/json");
        });
        ASSERT_TRUE(server.start());
        engine::WebRequest::SetDefaultCaFile(server.caFile());
    }
    void TearDown() override {
        engine::WebRequest::SetDefaultCaFile({});
        sdk::Services::reset();
        GameConstants::ResetToDefaults();
    }

    testing_support::HttpsTestServer server;
    testing_support::RefusingPort refusing;
};

TEST_F(RemoteConfigFetchTest, AFailedFetchLeavesTheServiceUnreadyAndTheCachedValuesInForce) {
    const std::string urls[] = {server.url("/broken"), server.url("/html"),
                                "https://127.0.0.1:" + std::to_string(refusing.port()) + "/values.json",
                                server.url("/slow")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Engine and log are local to the loop, so every address starts with a service that has
        // fetched nothing and a log that holds only its own lines.
        testing_support::TestEngine test;
        testing_support::LogCapture log;
        GameConstants::ResetToDefaults();
        // 40 differs from the default of 30 and from the 1 in the server's bodies, so the final
        // value shows where it came from.
        StoredSettings::SetString("MAXHEL", "40");
        sdk::InitServices(test.engine(), {"analytics.remoteValuesUrl=" + url, "analytics.remoteValuesTimeoutSeconds=1"});
        RemoteConfig* config = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        sdk::Services::analytics().initialize();  // as the level model does when it wakes
        auto began = std::chrono::steady_clock::now();
        // Up to 400 turns of 10 ms, so at least four seconds before giving up. The sleep is needed
        // because the fetch runs in real time, whatever the frames count.
        for (int i = 0; i < 400 && !log.contains("they stay unready"); ++i) {
            test.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_TRUE(log.contains("they stay unready", LogLevel::Warning));
        EXPECT_LT(waited, 3.5) << "the time limit, not the server, ended the fetch";
        // More frames after the warning, to show that the service does not turn ready later and
        // that no reload follows.
        test.frames(10);
        EXPECT_FALSE(sdk::Services::analytics().isRemoteConfigsReady());
        EXPECT_FALSE(config->isLoaded);
        EXPECT_EQ(GameConstants::MaxHealth, 40);
        EXPECT_EQ(StoredSettings::GetString("MAXHEL"), "40");
    }
}

}  // namespace
