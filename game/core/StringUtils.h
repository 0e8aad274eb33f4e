#pragma once
#include <string>
#include <string_view>

namespace game {

// Text helpers: the accent-free form of Vietnamese text used by the song search, and numbers
// grouped in threes for scores. Number text is written in one fixed culture (',' between
// groups), whatever the machine's locale.
class StringUtils {
public:
    StringUtils() = delete;

    // Each of the 67 accented Vietnamese letters, and its upper-case form, becomes its base
    // letter in the same case ("Đường" -> "Duong"). Only precomposed letters are mapped: a letter
    // written with separate combining marks, or an accented letter of another language, stays.
    static std::string ConvertStringToUnUnicode(std::string_view text);
    // The number rounded to whole (halves away from zero) with its digits grouped in threes:
    // 1234567 -> "1,234,567", -1234 -> "-1,234".
    static std::string getNumberDot(double value);
    // Canonical decomposition with the combining accents (U+0300..U+036F) removed, and đ/Đ as
    // d/D: strips accents of any language, also ones written as separate marks.
    static std::string convertToUnSign3(std::string_view text);
    // Every letter in its Unicode upper case, accents kept ("Bé Mây" -> "BÉ MÂY"); bytes that
    // are not UTF-8 stay as they are.
    static std::string ToUpperUnicode(std::string_view text);
};

}  // namespace game
