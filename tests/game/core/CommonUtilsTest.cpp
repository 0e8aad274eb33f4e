/*
 * Covers a set of static helpers for numbers, text, paths, dates, scene lookups, templates and
 * delayed calls. The text and date tests need no engine and compare results directly; the others
 * start a TestEngine without game content and build the few objects or files they need. Two kinds
 * of state outlive a single call here: the template cache, which is static and has to be cleared
 * around its test, and the game clock, which the delayed calls follow as the test steps frames.
 */
#include "game/core/CommonUtils.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

using game::CommonUtils;
using DateTime = CommonUtils::DateTime;

namespace {

TEST(CommonUtilsTest, NumberAndTextHelpers) {
    EXPECT_EQ(CommonUtils::SignedNumberText(5), "+5");
    EXPECT_EQ(CommonUtils::SignedNumberText(0), "0");
    EXPECT_EQ(CommonUtils::SignedNumberText(-3), "-3");
    EXPECT_EQ(CommonUtils::FormatNumber(int64_t(1234567890123)), "1,234,567,890,123");
    EXPECT_EQ(CommonUtils::FormatNumber(int32_t(-1234)), "-1,234");
    EXPECT_EQ(CommonUtils::ReverseText("abc"), "cba");
    EXPECT_EQ(CommonUtils::ReverseText("Hà Nội"), "iộN àH");
    EXPECT_EQ(CommonUtils::ReverseText("a🌟b"), "b🌟a");  // never splits a character
    EXPECT_EQ(CommonUtils::ReverseText(""), "");
}

TEST(CommonUtilsTest, PathHelpers) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    // The path is cut at its last slash, and a path without one is returned whole as its own
    // directory. Only the last extension goes, so "x.tar.gz" gives "x.tar", and a dot in a folder
    // name, as in "a.d/file", doesn't count.
    const Case cases[] = {
        {"a/b/c.png", "a/b", "c"}, {"c.png", "c.png", "c"},     {"a/b/c", "a/b", "c"},
        {"a/b/", "a/b", ""},       {"a.d/file", "a.d", "file"}, {"x.tar.gz", "x.tar.gz", "x.tar"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonUtils::DirectoryOfPath(c.path), c.directory) << c.path;
        EXPECT_EQ(CommonUtils::FileNameWithoutExtension(c.path), c.name) << c.path;
    }
}

TEST(CommonUtilsTest, EpochSeconds) {
    EXPECT_EQ(CommonUtils::ToEpochSeconds(CommonUtils::MakeDateTime(1970, 1, 2)), 86400);
    EXPECT_EQ(CommonUtils::DayStartEpochSeconds(CommonUtils::MakeDateTime(1970, 1, 2, 13, 45)), 86400);
    EXPECT_DOUBLE_EQ(CommonUtils::SecondsSince1970(CommonUtils::MakeDateTime(1970, 1, 1, 0, 0, 1.5)), 1.5);
    EXPECT_DOUBLE_EQ(CommonUtils::SecondsSince1970(CommonUtils::MakeDateTime(1969, 12, 31, 23, 59, 59)), -1);
    // Half a second before the epoch is -0.5, which is cut to 0; rounding down would give -1.
    EXPECT_EQ(CommonUtils::ToEpochSeconds(CommonUtils::MakeDateTime(1969, 12, 31, 23, 59, 59.5)), 0);  // toward zero
    // Noon on the last day of 1969 is -43200 seconds. The day start goes back to that day's own
    // midnight, -86400, and not forward to 0.
    EXPECT_EQ(CommonUtils::DayStartEpochSeconds(CommonUtils::MakeDateTime(1969, 12, 31, 12)), -86400);
    EXPECT_EQ(CommonUtils::FromEpochSeconds(0), CommonUtils::MakeDateTime(1970, 1, 1));
    EXPECT_EQ(CommonUtils::FromEpochSeconds(86400.25), CommonUtils::MakeDateTime(1970, 1, 2, 0, 0, 0.25));
    // A value beyond the calendar is held to the last whole second of year 9999.
    EXPECT_EQ(CommonUtils::FromEpochSeconds(1e300), CommonUtils::MakeDateTime(9999, 12, 31, 23, 59, 59));
}

TEST(CommonUtilsTest, DatesParseInOneCultureAndFormatByPattern) {
    testing_support::LogCapture log;
    // Slashed dates with the year last are read month first, so 03/05/2024 is March 5. Spaces
    // around the text are ignored, and the trailing Z is accepted without shifting the time.
    const std::pair<const char*, DateTime> good[] = {
        {"2024-03-05", CommonUtils::MakeDateTime(2024, 3, 5)},
        {"2024-03-05 14:07", CommonUtils::MakeDateTime(2024, 3, 5, 14, 7)},
        {"2024-03-05T14:07:09Z", CommonUtils::MakeDateTime(2024, 3, 5, 14, 7, 9)},
        {" 2024/3/5 09:30:00.25 ", CommonUtils::MakeDateTime(2024, 3, 5, 9, 30, 0.25)},
        {"03/05/2024", CommonUtils::MakeDateTime(2024, 3, 5)},
        {"2024-02-29", CommonUtils::MakeDateTime(2024, 2, 29)},
    };
    for (const auto& [text, expected] : good) EXPECT_EQ(CommonUtils::ParseDate(text), expected) << text;
    EXPECT_TRUE(log.errors().empty());

    // The first day of year 1 is the result for text that can't be parsed. It is also a valid
    // date, so only the logged error tells the two apart.
    const DateTime yearOne = CommonUtils::MakeDateTime(1, 1, 1);
    for (const char* bad : {"", "tomorrow", "2023-02-29", "2024-13-01", "2024-03-05 25:00", "2024-03-05x", "5/3"}) {
        log.clear();
        EXPECT_EQ(CommonUtils::ParseDate(bad), yearOne) << bad;
        EXPECT_TRUE(log.contains(std::string("Can't convert to DateTime from string: ") + bad, engine::LogLevel::Error)) << bad;
    }

    const char* when = "2024-03-05 09:07";
    // These helpers take the date as text and parse it first. The short forms drop the leading
    // zero of month, day and hour, but minutes keep two digits: 09:07 becomes 9:07.
    EXPECT_EQ(CommonUtils::DateTextYearMonthDay(when), "2024年03月05日");
    EXPECT_EQ(CommonUtils::DateTextMonthDay(when), "03月05日");
    EXPECT_EQ(CommonUtils::DateTextMonthDayShort(when), "3月5日");
    EXPECT_EQ(CommonUtils::DateTextMonthDayTime(when), "03月05日09:07");
    EXPECT_EQ(CommonUtils::DateTextMonthDayTimeShort(when), "3月5日9:07");
    EXPECT_EQ(CommonUtils::DateTextSlashed(when), "2024/03/05");
    // Unreadable text is still formatted, as the fallback date.
    EXPECT_EQ(CommonUtils::DateTextSlashed("nonsense"), "0001/01/01");
}

TEST(CommonUtilsTest, FindChildAndComponentsIncludeTheRootAndInactiveObjects) {
    testing_support::TestEngine test{{.gameContent = false}};
    struct Marker : engine::Component {};
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root);
    auto* hidden = engine::GameObject::Create("Hidden", a);
    // The search goes depth first: Root, A, A's child, then this one. A search level by level
    // would meet this object first and fail the check on the name below.
    engine::GameObject::Create("Hidden", root);  // later in the order than a's child
    hidden->SetActive(false);
    auto* marker = hidden->AddComponent<Marker>();
    EXPECT_EQ(CommonUtils::FindChild(root, "Root"), root);
    EXPECT_EQ(CommonUtils::FindChild(root, "Hidden"), hidden);
    EXPECT_EQ(CommonUtils::FindChild(root, "hidden"), nullptr);
    EXPECT_EQ(CommonUtils::FindChild(nullptr, "A"), nullptr);
    EXPECT_EQ(CommonUtils::FindInChildren<Marker>(root), marker);
    EXPECT_EQ(CommonUtils::FindInChildren<Marker>(engine::GameObject::Create("Lonely")), nullptr);
}

TEST(CommonUtilsTest, TheTemplateCacheRemembersMissesToo) {
    testing_support::TestEngine test{{.gameContent = false}};
    // The cache is static, so entries left by earlier code in the same process would otherwise
    // decide what is found here.
    CommonUtils::ClearTemplateCache();
    CommonUtils::PreloadTemplate("fx/spark");
    ASSERT_TRUE(CommonUtils::templateCache.contains("fx/spark"));
    // The file appears only after the failed preload, so a lookup that went back to the content
    // folder would now succeed.
    test.writeContent("fx/spark.prefab", R"({"name": "Spark"})");
    EXPECT_EQ(CommonUtils::LoadTemplate("fx/spark"), nullptr);  // the miss stays cached
    testing_support::LogCapture log;
    EXPECT_EQ(CommonUtils::CreateFromTemplate("fx/spark", {1, 2, 0}, 0), nullptr);
    EXPECT_TRUE(log.contains("fx/spark", engine::LogLevel::Error));

    CommonUtils::ClearTemplateCache();
    auto loaded = CommonUtils::LoadTemplate("fx/spark");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(CommonUtils::templateCache.contains("fx/spark"));  // a plain load is not cached
    // With the file in place and the cache cleared, this preload stores a real template in place
    // of the earlier miss.
    CommonUtils::PreloadTemplate("fx/spark");
    engine::GameObject* copy = CommonUtils::CreateFromTemplate("fx/spark", {1, 2, 0}, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Spark");
    EXPECT_FLOAT_EQ(copy->transform().position().x, 1);
    // Leaves nothing in the static cache for later tests; the engine that loaded the template ends
    // with this one.
    CommonUtils::ClearTemplateCache();
}

TEST(CommonUtilsTest, DelayedCallsWaitGameTimeAndNullCallbacksAreSafe) {
    testing_support::TestEngine test{{.gameContent = false}};
    struct Host : engine::Component {};
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    int nextFrame = 0, delayed = 0;
    host->StartRoutine(CommonUtils::InvokeNextFrame([&] { ++nextFrame; }));
    host->StartRoutine(CommonUtils::DelayedInvoke([&] { ++delayed; }, 2.0f));
    // Its wait of 0.1 s runs out while the other routines are still being checked, so a null
    // callback that broke the stepping would show in their counts.
    host->StartRoutine(CommonUtils::DelayedInvoke(nullptr, 0.1f));
    // Starting the routine must not run the callback at once; it is due only when a frame has
    // passed.
    EXPECT_EQ(nextFrame, 0);
    test.step(0.25);
    EXPECT_EQ(nextFrame, 1);
    engine::Time::setTimeScale(0);
    // Five seconds of real time, well over the 2 s delay, so a wait on real time would have fired
    // by now.
    test.frames(20, 0.25);
    EXPECT_EQ(delayed, 0);  // game time stands still
    engine::Time::setTimeScale(1);
    test.frames(6, 0.25);  // 1.75 s of game time so far
    EXPECT_EQ(delayed, 0);
    // Brings game time to 2.25 s, one frame past the 2 s mark, so the check doesn't hang on which
    // frame reaches it exactly.
    test.frames(2, 0.25);
    EXPECT_EQ(delayed, 1);
    // Another 2 s of game time, enough for a second call if the delay repeated.
    test.frames(8, 0.25);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(nextFrame, 1);
    // Calling an empty std::function directly throws std::bad_function_call; here both forms, with
    // and without an argument, must simply return.
    CommonUtils::SafeInvoke(std::function<void()>{});
    CommonUtils::SafeInvoke(std::function<void(const std::string&)>{}, "x");
}

}  // namespace
