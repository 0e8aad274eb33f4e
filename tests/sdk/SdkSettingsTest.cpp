/*
 * Checks how settings are read from JSON and "path=value" overrides, and how the services are then
 * set up from them. Parsing starts from defaults, lays the file's values over them and the
 * overrides over those; a value it cannot use leaves a warning in the captured log and the earlier
 * value in place. The later tests run an engine: one installs services from a settings file in its
 * data folder, the other asks the services before any are installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "sdk/SdkServices.h"
#include "sdk/SdkSettings.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/HouseSecondaryAds.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/haptics/Haptics.h"
#include "sdk/ads/SecondaryAdNetwork.h"
#include "tests/sdk/SdkTestRig.h"

using sdk::SdkSettings;

namespace {

// The rewarded fill is the telling case: the file says false, the override says true, and true
// must come out. Its neighbours "error" and "loadSeconds" keep the file's values, so an override
// replaces one leaf and not the object around it.
TEST(SdkSettingsTest, TheFileSetsWhatItNamesOverridesComeLastAndTheRestKeepsItsDefaults) {
    auto s = SdkSettings::parse(R"({
        "ads": {
            "primary": {"label": "housea", "rewardedAdUnitId": "pub-9/0123456789",
                        "rewarded": {"fill": false, "error": "Try later", "loadSeconds": 2}},
            "secondary": {"gameId": "7654321", "rewardedVideo": {"showSeconds": 15}}
        },
        "analytics": {"remoteValuesFile": "remote.json"}
    })",
                                {"ads.primary.rewarded.fill=true", "ads.secondary.label=promo", "ads.primary.initSeconds=0"});
    EXPECT_EQ(s.primary.label, "housea");
    EXPECT_EQ(s.primary.rewardedAdUnitId, "pub-9/0123456789");
    EXPECT_TRUE(s.primary.rewarded.fill) << "the override wins";
    EXPECT_EQ(s.primary.rewarded.error, "Try later");
    EXPECT_DOUBLE_EQ(s.primary.rewarded.loadSeconds, 2);
    EXPECT_DOUBLE_EQ(s.primary.initSeconds, 0);
    // Comparing with a default-constructed struct keeps this check valid when the default itself
    // changes.
    EXPECT_EQ(s.primary.interstitialAdUnitId, sdk::ads::PrimaryAdSettings{}.interstitialAdUnitId);
    EXPECT_EQ(s.secondary.gameId, "7654321");
    EXPECT_EQ(s.secondary.label, "promo");
    EXPECT_DOUBLE_EQ(s.secondary.rewardedVideo.showSeconds, 15);
    EXPECT_EQ(s.analytics.remoteValuesFile, "remote.json");
    // The file names another key of "analytics", and this one must still keep its default.
    EXPECT_EQ(s.analytics.eventsFile, "analytics.jsonl");
}

// Fractions and large limits pass through unchanged, while zero, negative numbers and texts fall
// back to 15 with a warning.
TEST(SdkSettingsTest, TheRemoteValuesTimeLimitIsSomeSecondsAboveZero) {
    // 0 would ask the web request for no limit at all: a host that never answers would hold
    // the values unready for the whole run.
    const std::pair<const char*, double> cases[] = {
        {"", 15}, {"2.5", 2.5}, {"600", 600}, {"0", 15}, {"-3", 15}, {"\"ten\"", 15},
    };
    for (auto [value, expected] : cases) {
        testing_support::LogCapture log;
        std::vector<std::string> overrides;
        // An empty value adds no override, so that case checks the plain default.
        if (*value) overrides.push_back(std::string("analytics.remoteValuesTimeoutSeconds=") + value);
        auto s = SdkSettings::parse("{}", overrides);
        EXPECT_DOUBLE_EQ(s.analytics.remoteValuesTimeoutSeconds, expected) << value;
        // A warning is due exactly when a value was given and not used. For "0" the result 15
        // differs from 0, so one is expected; for "2.5" both sides are 2.5, so none is. The quoted
        // word reads as 0 in atof, which also differs from 15.
        EXPECT_EQ(log.contains("remoteValuesTimeoutSeconds' must be", engine::LogLevel::Warning), expected != std::atof(value) && *value)
            << value;
    }
}

// Covers a wrong type, a negative time and a ratio out of range in one object. Each bad value
// falls back by itself, and parsing goes on to the next.
TEST(SdkSettingsTest, ValuesOfTheWrongKindAreReportedAndKeepTheirDefaults) {
    testing_support::LogCapture log;
    auto s = SdkSettings::parse(R"({"ads": {"primary": {"label": 5, "initSeconds": -1, "bannerHeightRatio": 3,
                                              "interstitial": {"fill": "yes"}}}})",
                                {"no-equals-sign"});
    sdk::ads::PrimaryAdSettings defaults;
    EXPECT_EQ(s.primary.label, defaults.label);
    EXPECT_DOUBLE_EQ(s.primary.initSeconds, defaults.initSeconds);
    EXPECT_DOUBLE_EQ(s.primary.bannerHeightRatio, defaults.bannerHeightRatio);
    EXPECT_TRUE(s.primary.interstitial.fill);
    EXPECT_TRUE(log.contains("'ads.primary.label' must be a text", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("'ads.primary.interstitial.fill' must be true or false", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("an override with no '=' is not of the form path=value", engine::LogLevel::Warning));

    // Text that is not JSON at all still yields a full set of defaults and does not throw.
    auto broken = SdkSettings::parse("{not json");
    EXPECT_EQ(broken.secondary.gameId, sdk::ads::SecondaryAdSettings{}.gameId);
}

// An override typed wrong still holds the secret it was meant to set: the warning names the
// path and never the value, and a path cannot forge a line.
TEST(SdkSettingsTest, AMalformedOverrideIsNamedByItsPathWithoutItsValue) {
    struct Case {
        const char* item;
        const char* named;  // what the warning quotes, or nullptr for none
    };
    // The paths fail in different ways: an empty last part, an empty middle part, no path at all,
    // no '=' and a line break inside the path. The last must be quoted with a backslash and an
    // 'n', so the expected text escapes the backslash.
    const Case cases[] = {
        {"backend.credentialSecret.=Planted5ecret", "'backend.credentialSecret.'"},
        {"backend..apiKey=Planted5ecret", "'backend..apiKey'"},
        {"=Planted5ecret", nullptr},
        {"Planted5ecret", nullptr},
        {"a.\n[error] FAKE.=Planted5ecret", "'a.\\n[error] FAKE.'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        testing_support::LogCapture log;
        auto s = SdkSettings::parse(R"({"backend": {"credentialSecret": "FromTheFile", "apiKey": "KeyFromFile"}})", {c.item});
        // The setting the override missed keeps the file's value.
        EXPECT_EQ(s.backend.credentialSecret, "FromTheFile");
        EXPECT_EQ(s.backend.apiKey, "KeyFromFile");
        // Exactly one line per bad override: it is neither dropped silently nor reported twice.
        // The assert also protects the index below.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.lines()[0];
        EXPECT_EQ(line.find("Planted5ecret"), std::string::npos) << line;
        // A raw line break here would let the path start what looks like a second log entry.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        if (c.named) {
            EXPECT_NE(line.find(c.named), std::string::npos) << line;
        }
    }
}

// A settings file may hold a text of any length: each is cut when read, on a whole character,
// so that no label drawn each frame or log line carries megabytes of it.
TEST(SdkSettingsTest, LongTextsAreCutWhenReadOnAWholeCharacter) {
    // 50 << 20 is 52,428,800 bytes, large enough that any copy of it in the log stands out.
    const std::string huge(50u << 20, 'x');
    // Three-byte letters across the limit: the cut may not split one.
    std::string accented;
    while (accented.size() < 5000) accented += "\xE1\xBB\x87";
    // The accented text ends at 5001 bytes, the first multiple of three that reaches 5000. The
    // address is a little over 9000 bytes, so all three texts exceed the limit.
    const std::pair<std::string, std::string> cases[] = {
        {"ads.primary.label", huge},
        {"ads.secondary.label", accented},
        {"backend.bucketUrl", "https://bucket.example/" + std::string(9000, 'b')},
    };
    for (const auto& [path, value] : cases) {
        SCOPED_TRACE(path);
        testing_support::LogCapture log;
        auto s = SdkSettings::parse("{}", {path + "=" + value});
        // Refers into the parsed settings, so those have to outlive it.
        const std::string& read = path == "ads.primary.label"     ? s.primary.label
                                  : path == "ads.secondary.label" ? s.secondary.label
                                                                  : s.backend.bucketUrl;
        // 4096 is not a multiple of three, so a cut between three-byte letters has to stop short,
        // at 4095 at most. The lower bound leaves room for that and still catches a text cut far
        // too early.
        EXPECT_LE(read.size(), 4096u);
        EXPECT_GE(read.size(), 4090u);
        EXPECT_EQ(value.compare(0, read.size(), read), 0) << "the start is kept as it was";
        // Looks at the first byte that was dropped. UTF-8 continuation bytes have the form
        // 10xxxxxx, so finding one here would mean the cut fell inside a letter.
        EXPECT_NE(static_cast<unsigned char>(value[read.size()]) & 0xC0, 0x80) << "no character is split";
        EXPECT_TRUE(log.contains("'" + path + "' is " + std::to_string(value.size()) + " bytes long", engine::LogLevel::Warning));
        // Adds up all captured lines, so a text spread over several of them would count too.
        size_t logged = 0;
        for (const auto& line : log.lines()) logged += line.size();
        EXPECT_LT(logged, 10000u) << "the warning does not carry the text";
    }
    // A text of a sane length is kept whole and quietly.
    testing_support::LogCapture log;
    EXPECT_EQ(SdkSettings::parse("{}", {"ads.primary.label=promo"}).primary.label, "promo");
    EXPECT_FALSE(log.contains("", engine::LogLevel::Warning));
}

TEST(InitServicesTest, PutsHouseAdsAndFileAnalyticsInPlaceFromTheDataFolderKeepingFilesInsideIt) {
    testing_support::TestEngine test;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the services read it.
    std::ofstream(test.dataDir() / SdkSettings::kFileName)
        << R"({"ads": {"secondary": {"gameId": "1112223"}}, "analytics": {"eventsFile": "../outside.jsonl"}})";
    // Capturing starts before the services do, because the warning about the file name comes while
    // they are set up.
    testing_support::LogCapture log;
    sdk::InitServices(test.engine(), {"ads.primary.label=fromflag"});

    // The service is handed out by its interface, so the cast is what proves which implementation
    // was installed.
    auto* primary = dynamic_cast<sdk::ads::HousePrimaryAds*>(&sdk::Services::primaryAds());
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->settings().label, "fromflag");
    EXPECT_EQ(sdk::Services::settings().secondary.gameId, "1112223");
    EXPECT_NE(dynamic_cast<sdk::ads::HouseSecondaryAds*>(&sdk::Services::secondaryAds()), nullptr);
    EXPECT_TRUE(log.contains("not a plain name inside the data folder", engine::LogLevel::Warning));

    // One event and one frame are enough to make the file appear. Its name is the default, since
    // the path leading out of the folder was refused.
    sdk::Services::analytics().designEvent("Boot");
    test.step();
    EXPECT_TRUE(std::filesystem::exists(test.dataDir() / "analytics.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(test.dataDir().parent_path() / "outside.jsonl"));
}

// The rig resets the services when it is built, so nothing installed by an earlier test can answer
// here.
TEST(ServicesTest, BeforeAnythingIsInstalledEveryServiceAnswersAndHasNothingToGive) {
    sdk_testing::SdkTestRig rig;
    auto ad = sdk::Services::primaryAds().createRewardedAd("x/0000000000");
    // An atomic counter stays correct even if the handler runs on another thread.
    std::atomic<int> failed{0};
    ad->onAdFailedToLoad += [&](const sdk::ads::AdError&) { ++failed; };
    ad->load();
    // Nothing is checked after these two calls; they have to return without a service behind them.
    sdk::Services::haptics().impact(sdk::haptics::ImpactStyle::Heavy);
    sdk::Services::analytics().initialize();
    rig.frames(3);
    // The load must fail exactly once: a caller waiting for an answer gets one, and no repeat in
    // later frames.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(sdk::Services::secondaryAds().isReady());
    EXPECT_FALSE(sdk::Services::analytics().isRemoteConfigsReady());
}

}  // namespace
