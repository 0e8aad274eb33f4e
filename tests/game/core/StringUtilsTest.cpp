/*
 * Checks the text and number helpers with tables of input and expected output. The two accent
 * removers differ: the table one leaves "a" with a combining accent and the "ü" of "über" as they
 * are, while the decomposing one turns them into "a" and "u".
 */
#include "game/core/StringUtils.h"

#include <gtest/gtest.h>

#include <locale>

#include "engine/core/Text.h"

using game::StringUtils;

namespace {

TEST(StringUtilsTest, AccentFreeVietnameseByTheLetterTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"Hà Nội", "Ha Noi"},
        {"Đường", "Duong"},
        {"ĂN", "AN"},
        {"tiếng Việt", "tieng Viet"},
        {"plain text 123", "plain text 123"},
        {"", ""},
        // every lower-case letter of the table, then every upper-case one
        {"áàảãạâấầẩẫậăắằẳẵặđéèẻẽẹêếềểễệíìỉĩịóòỏõọôốồổỗộơớờởỡợúùủũụưứừửữựýỳỷỹỵ",
         "aaaaaaaaaaaaaaaaadeeeeeeeeeeeiiiiiooooooooooooooooouuuuuuuuuuuyyyyy"},
        {"ÁÀẢÃẠÂẤẦẨẪẬĂẮẰẲẴẶĐÉÈẺẼẸÊẾỀỂỄỆÍÌỈĨỊÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢÚÙỦŨỤƯỨỪỬỮỰÝỲỶỸỴ",
         "AAAAAAAAAAAAAAAAADEEEEEEEEEEEIIIIIOOOOOOOOOOOOOOOOOUUUUUUUUUUUYYYYY"},
        // combining marks and letters of other languages are not in the table
        {"a\u0301", "a\u0301"},
        {"über ñ ç", "über ñ ç"},
        // broken UTF-8 passes through byte for byte
        {"\xC3 \xE1\xBA", "\xC3 \xE1\xBA"},
        {"ngôi sao 🌟 đêm", "ngoi sao 🌟 dem"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringUtils::ConvertStringToUnUnicode(in), out) << in;
        // Each letter is replaced one for one in UTF-16 units, so positions counted that way stay
        // valid. The byte length may shrink: "Đ" takes two bytes in UTF-8 and "D" one.
        EXPECT_EQ(engine::text::utf16Length(StringUtils::ConvertStringToUnUnicode(in)), engine::text::utf16Length(in)) << in;
    }
}

// Unicode gives "đ" no decomposition, so stripping marks alone would leave it; it needs a
// replacement of its own.
TEST(StringUtilsTest, DecompositionStripsEveryCombiningAccent) {
    const std::pair<std::string, std::string> cases[] = {
        {"Đường", "Duong"}, {"Hà Nội", "Ha Noi"}, {"a\u0301", "a"}, {"über ñ", "uber n"}, {"đĐ", "dD"}, {"", ""},
        {"Ỹ", "Y"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::convertToUnSign3(in), out) << in;
}

// A locale that would write 1.234.567,5 if anything asked it.
struct DotGroups : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

TEST(StringUtilsTest, GroupedNumbersInOneCultureWhateverTheLocale) {
    // The locale object owns the new facet and frees it. The global locale is shared by the whole
    // process, so it has to be put back at the end.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DotGroups));
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A small negative that rounds
    // to zero loses its sign, and 1e30 is capped just below the signed 64-bit limit.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1,000"},     {1234567, "1,234,567"},
        {-1234, "-1,234"}, {2.5, "3"},          {-2.5, "-3"},        {1234.4, "1,234"},
        {-0.4, "0"},       {1e30, "9,200,000,000,000,000,000"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(StringUtils::getNumberDot(value), text) << value;
    std::locale::global(previous);
}

TEST(StringUtilsTest, UpperCaseKeepsTheAccentsAndLeavesBrokenBytes) {
    EXPECT_EQ(StringUtils::ToUpperUnicode("Bé Mây"), "BÉ MÂY");
    EXPECT_EQ(StringUtils::ToUpperUnicode("đường ơi, ạ 7"), "ĐƯỜNG ƠI, Ạ 7");
    // The literal is split because "b" would otherwise be read as one more hex digit of the
    // escape.
    EXPECT_EQ(StringUtils::ToUpperUnicode(std::string("a\xff" "b")), std::string("A\xff" "B"));
}

}  // namespace
