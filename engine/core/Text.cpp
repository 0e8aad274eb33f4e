/*
 * Parses and prints numbers without consulting the locale, and trims, compares and measures text.
 * The parsers share parseWhole, and the floating-point ones then drop values that are not finite.
 * The UTF-16 functions step through UTF-8 by lead byte with sequenceLength and do not check the
 * bytes that follow. Nothing here keeps state between calls.
 */
#include "engine/core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::text {
namespace {

template <class T>
std::optional<T> parseWhole(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    // from_chars does not accept a leading '+'.
    if (s.front() == '+') s.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // An error covers text with no number and values out of range; the end test refuses leftovers,
    // as in "12px".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte,
// so broken text still advances).
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::optional<int32_t> parseInt(std::string_view s) { return parseWhole<int32_t>(s); }
std::optional<int64_t> parseInt64(std::string_view s) { return parseWhole<int64_t>(s); }

std::optional<float> parseFloat(std::string_view s) {
    auto v = parseWhole<float>(s);
    // from_chars also reads "inf" and "nan", which are turned away here.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> parseDouble(std::string_view s) {
    auto v = parseWhole<double>(s);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::string formatFloat(double value, int maxDecimals) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, maxDecimals);
    if (ec != std::errc()) return "0";
    std::string out(buf, end);
    // Zeros may go only after a decimal point, or "100" printed with no decimals would shrink to
    // "1". With two decimals, "2.50" becomes "2.5" and "3.00" becomes "3".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    // A small negative can round to this: -0.001 with two decimals prints "-0.00", which is
    // trimmed to "-0".
    if (out == "-0") return "0";
    return out;
}

std::string formatFloatShortest(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The shortest round-trip digits, read off the exponent form: "-d.dddde+XX".
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string_view sci(buf, size_t(end - buf));
    const bool negative = !sci.empty() && sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    // Steps over the 'e' and a '+', which from_chars would refuse; a '-' is left for it to read.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digits.
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        // No fraction is left: 100 has digits "1" and exponent 2, so two zeros are added.
        out += digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
        // The point falls inside the digits: 97.5 has "975" and exponent 1, so it goes after the
        // second.
        out += digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return out;
}

std::string groupThousands(int64_t value) {
    // Negated as unsigned, because the magnitude of the lowest int64_t does not fit the signed
    // type.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int count = 0;
    // Built backwards so that the commas count from the units: -1234 gives "432,1-", which is
    // reversed on return.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.push_back(',');
        out.push_back(*it);
        ++count;
    }
    if (value < 0) out.push_back('-');
    return {out.rbegin(), out.rend()};
}

std::string_view trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first, since the subtraction would wrap for a suffix longer than the
    // text.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // Four-byte sequences encode code points above U+FFFF, which take a surrogate pair in
        // UTF-16.
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string utf16Prefix(std::string_view utf8, size_t units) {
    size_t i = 0, taken = 0;
    while (i < utf8.size()) {
        size_t len = sequenceLength(static_cast<unsigned char>(utf8[i]));
        size_t cost = len == 4 ? 2 : 1;
        // Stops before a pair that would only half fit, so one unit of a text that starts with an
        // emoji gives an empty string.
        if (taken + cost > units) break;
        taken += cost;
        i += len;
    }
    // A sequence cut short at the end of the text can carry i past it, hence the min.
    return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

}  // namespace engine::text
