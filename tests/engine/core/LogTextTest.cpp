#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

TEST(LogTextTest, ControlCharactersAndLineBreaksShowAsEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"MAXHEL", "MAXHEL"},
        {"key\r\n[error] FAKE LINE", "key\\r\\n[error] FAKE LINE"},
        {"a\tb\x01" "c\x1b[31md\x7f", "a\\tb\\x01c\\x1b[31md\\x7f"},
        {"next\xC2\x85line", "next\\u0085line"},                      // NEL
        {"one\xE2\x80\xA8two\xE2\x80\xA9", "one\\u2028two\\u2029"},  // line and paragraph separators
        {"caf\xC3\xA9 \xE2\x99\xAA", "caf\xC3\xA9 \xE2\x99\xAA"},     // plain UTF-8 stays
        {std::string("nul\0inside", 10), "nul\\x00inside"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(logText(c.text), c.shown) << c.shown;
}

TEST(LogTextTest, LongTextIsCutWithinTheLimitNeverInsideACharacterOrAnEscape) {
    const std::string longKey(100000, 'k');
    std::string shown = logText(longKey);
    EXPECT_EQ(shown, std::string(kLoggedTextLimit - 3, 'k') + "...");

    struct Case {
        std::string text;
        size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},   // exactly at the limit: whole
        {"abcdefg", 6, "abc..."},  // the mark counts in the limit
        {"ab\xC3\xA9\xC3\xA9xyz", 7, "ab\xC3\xA9..."},
        {"ab\xC3\xA9\xC3\xA9xyz", 6, "ab..."},  // é would not fit whole with the mark
        {"ab\ncdefgh", 8, "ab\\nc..."},
        {"abcd\nefgh", 8, "abcd..."},  // nor would the escape
    };
    for (const Case& c : cases) EXPECT_EQ(logText(c.text, c.limit), c.shown) << c.text;

    // Whatever comes in, what goes out is one line within the limit.
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise.push_back(char(i * 37 % 256));
    for (size_t limit : {size_t(8), size_t(64), size_t(500)}) {
        std::string out = logText(noise, limit);
        EXPECT_LE(out.size(), limit);
        for (unsigned char ch : out) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f);
    }
}

}  // namespace
}  // namespace engine
