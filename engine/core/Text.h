#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Number parsing and printing in one fixed culture (digits, '.' for decimals, ',' between
// thousands), whatever the machine's locale says: configuration files and remote values must
// read the same everywhere.
namespace text {

// Whole text must be a number (surrounding spaces allowed); anything else is none.
std::optional<int32_t> parseInt(std::string_view s);
std::optional<int64_t> parseInt64(std::string_view s);
std::optional<float> parseFloat(std::string_view s);
std::optional<double> parseDouble(std::string_view s);

std::string formatFloat(double value, int maxDecimals);  // trailing zeros dropped
// The default text of a float: the fewest digits that read back as the same float (97.5, 100,
// 33.33, 0.1), plain up to 15 integer digits and down to 1E-05, in exponent form beyond
// ("1E+15", "1.5E-07"); "NaN", "Infinity" and "-Infinity" for the rest.
std::string formatFloatShortest(float value);
std::string groupThousands(int64_t value);                // 1234567 -> "1,234,567"

std::string_view trim(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

// Lengths as the game counts them: UTF-16 code units of a UTF-8 text.
size_t utf16Length(std::string_view utf8);
// The first n UTF-16 units of a UTF-8 text, never splitting a sequence (a surrogate pair is
// taken whole or not at all).
std::string utf16Prefix(std::string_view utf8, size_t units);

}  // namespace text
}  // namespace engine
