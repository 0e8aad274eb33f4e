#include "sdk/analytics/RemoteValueSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LogCapture.h"

namespace {

using sdk::analytics::RemoteValueSource;

// A key is outside text like any other: its warning is one line of sane length, with no
// password or token from an address inside it.
TEST(RemoteValueSourceTest, SkippedKeysAreLoggedEscapedCutAndRedacted) {
    struct Case {
        std::string key;
        const char* shows;  // a piece the warning must hold
    };
    const Case cases[] = {
        {"MAXHEL\r\n[error] FAKE LINE", "'MAXHEL\\r\\n[error] FAKE LINE'"},
        {std::string(100000, 'k'), "'kkkkkkkkkk"},
        {"https://player:Pa55word@values.test/v?token=T0ken5ecret", "'https://values.test/v'"},
        {"bell\x07", "'bell\\x07'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        testing_support::LogCapture log;
        nlohmann::json doc = {{c.key, nlohmann::json::object()}, {"DBSPEED", "8"}};
        std::string error;
        auto values = RemoteValueSource::parse(doc.dump(), error);
        ASSERT_TRUE(values);
        EXPECT_EQ(values->count("DBSPEED"), 1u);
        EXPECT_EQ(values->count(c.key), 0u);
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.shows), std::string::npos) << lines[0].substr(0, 200);
        EXPECT_LT(lines[0].size(), 300u);
        for (unsigned char ch : lines[0]) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f);
        for (const char* secret : {"Pa55word", "T0ken5ecret"}) EXPECT_EQ(lines[0].find(secret), std::string::npos);
    }
}

}  // namespace
