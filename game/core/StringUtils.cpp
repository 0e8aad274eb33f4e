#include "game/core/StringUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <utf8proc.h>

#include "engine/core/Text.h"

namespace game {
namespace {

struct AccentedLetter {
    char32_t lower;
    char32_t upper;
    char base;  // lower case; the upper-case letter maps to its upper-case form
};

// Vowel groups in order: the plain vowel with its five tones (acute, grave, hook above, tilde,
// dot below), then each modified vowel bare and with the same five tones.
constexpr std::array<AccentedLetter, 67> kLetters{{
    {0x00E1, 0x00C1, 'a'},  // á Á
    {0x00E0, 0x00C0, 'a'},  // à À
    {0x1EA3, 0x1EA2, 'a'},  // ả Ả
    {0x00E3, 0x00C3, 'a'},  // ã Ã
    {0x1EA1, 0x1EA0, 'a'},  // ạ Ạ
    {0x00E2, 0x00C2, 'a'},  // â Â
    {0x1EA5, 0x1EA4, 'a'},  // ấ Ấ
    {0x1EA7, 0x1EA6, 'a'},  // ầ Ầ
    {0x1EA9, 0x1EA8, 'a'},  // ẩ Ẩ
    {0x1EAB, 0x1EAA, 'a'},  // ẫ Ẫ
    {0x1EAD, 0x1EAC, 'a'},  // ậ Ậ
    {0x0103, 0x0102, 'a'},  // ă Ă
    {0x1EAF, 0x1EAE, 'a'},  // ắ Ắ
    {0x1EB1, 0x1EB0, 'a'},  // ằ Ằ
    {0x1EB3, 0x1EB2, 'a'},  // ẳ Ẳ
    {0x1EB5, 0x1EB4, 'a'},  // ẵ Ẵ
    {0x1EB7, 0x1EB6, 'a'},  // ặ Ặ
    {0x0111, 0x0110, 'd'},  // đ Đ
    {0x00E9, 0x00C9, 'e'},  // é É
    {0x00E8, 0x00C8, 'e'},  // è È
    {0x1EBB, 0x1EBA, 'e'},  // ẻ Ẻ
    {0x1EBD, 0x1EBC, 'e'},  // ẽ Ẽ
    {0x1EB9, 0x1EB8, 'e'},  // ẹ Ẹ
    {0x00EA, 0x00CA, 'e'},  // ê Ê
    {0x1EBF, 0x1EBE, 'e'},  // ế Ế
    {0x1EC1, 0x1EC0, 'e'},  // ề Ề
    {0x1EC3, 0x1EC2, 'e'},  // ể Ể
    {0x1EC5, 0x1EC4, 'e'},  // ễ Ễ
    {0x1EC7, 0x1EC6, 'e'},  // ệ Ệ
    {0x00ED, 0x00CD, 'i'},  // í Í
    {0x00EC, 0x00CC, 'i'},  // ì Ì
    {0x1EC9, 0x1EC8, 'i'},  // ỉ Ỉ
    {0x0129, 0x0128, 'i'},  // ĩ Ĩ
    {0x1ECB, 0x1ECA, 'i'},  // ị Ị
    {0x00F3, 0x00D3, 'o'},  // ó Ó
    {0x00F2, 0x00D2, 'o'},  // ò Ò
    {0x1ECF, 0x1ECE, 'o'},  // ỏ Ỏ
    {0x00F5, 0x00D5, 'o'},  // õ Õ
    {0x1ECD, 0x1ECC, 'o'},  // ọ Ọ
    {0x00F4, 0x00D4, 'o'},  // ô Ô
    {0x1ED1, 0x1ED0, 'o'},  // ố Ố
    {0x1ED3, 0x1ED2, 'o'},  // ồ Ồ
    {0x1ED5, 0x1ED4, 'o'},  // ổ Ổ
    {0x1ED7, 0x1ED6, 'o'},  // ỗ Ỗ
    {0x1ED9, 0x1ED8, 'o'},  // ộ Ộ
    {0x01A1, 0x01A0, 'o'},  // ơ Ơ
    {0x1EDB, 0x1EDA, 'o'},  // ớ Ớ
    {0x1EDD, 0x1EDC, 'o'},  // ờ Ờ
    {0x1EDF, 0x1EDE, 'o'},  // ở Ở
    {0x1EE1, 0x1EE0, 'o'},  // ỡ Ỡ
    {0x1EE3, 0x1EE2, 'o'},  // ợ Ợ
    {0x00FA, 0x00DA, 'u'},  // ú Ú
    {0x00F9, 0x00D9, 'u'},  // ù Ù
    {0x1EE7, 0x1EE6, 'u'},  // ủ Ủ
    {0x0169, 0x0168, 'u'},  // ũ Ũ
    {0x1EE5, 0x1EE4, 'u'},  // ụ Ụ
    {0x01B0, 0x01AF, 'u'},  // ư Ư
    {0x1EE9, 0x1EE8, 'u'},  // ứ Ứ
    {0x1EEB, 0x1EEA, 'u'},  // ừ Ừ
    {0x1EED, 0x1EEC, 'u'},  // ử Ử
    {0x1EEF, 0x1EEE, 'u'},  // ữ Ữ
    {0x1EF1, 0x1EF0, 'u'},  // ự Ự
    {0x00FD, 0x00DD, 'y'},  // ý Ý
    {0x1EF3, 0x1EF2, 'y'},  // ỳ Ỳ
    {0x1EF7, 0x1EF6, 'y'},  // ỷ Ỷ
    {0x1EF9, 0x1EF8, 'y'},  // ỹ Ỹ
    {0x1EF5, 0x1EF4, 'y'},  // ỵ Ỵ
}};

char baseLetterOf(char32_t codePoint) {
    for (const AccentedLetter& letter : kLetters) {
        if (letter.lower == codePoint) return letter.base;
        if (letter.upper == codePoint) return char(letter.base - 'a' + 'A');
    }
    return 0;
}

// The code point of a well-formed UTF-8 sequence starting at text[i], and its length; a
// broken sequence reads as one byte that is no letter.
char32_t decode(std::string_view text, size_t i, size_t& length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    length = 1;
    if (lead < 0x80) return lead;
    size_t need = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (need == 0 || i + need > text.size()) return 0xFFFD;
    char32_t cp = lead & (0x7F >> need);
    for (size_t k = 1; k < need; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = need;
    return cp;
}

}  // namespace

std::string StringUtils::ConvertStringToUnUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        char32_t cp = decode(text, i, length);
        char base = cp >= 0xC0 ? baseLetterOf(cp) : 0;
        if (base) out.push_back(base);
        else out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string StringUtils::getNumberDot(double value) {
    if (std::isnan(value)) return "0";
    double whole = std::round(value);  // halves away from zero
    constexpr double kLimit = 9.2e18;   // inside the 64-bit range
    if (whole > kLimit) whole = kLimit;
    if (whole < -kLimit) whole = -kLimit;
    return engine::text::groupThousands(int64_t(whole));
}

std::string StringUtils::convertToUnSign3(std::string_view text) {
    utf8proc_uint8_t* decomposed = nullptr;
    utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                           utf8proc_ssize_t(text.size()), &decomposed, UTF8PROC_DECOMPOSE);
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(decomposed, &std::free);
    // Text that is not valid UTF-8 cannot be decomposed; it is stripped as it stands.
    std::string_view source = length >= 0 ? std::string_view(reinterpret_cast<const char*>(decomposed), size_t(length)) : text;
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        size_t step = 1;
        char32_t cp = decode(source, i, step);
        if (cp >= 0x0300 && cp <= 0x036F) {
            // a combining accent: dropped
        } else if (cp == 0x0111) {
            out.push_back('d');
        } else if (cp == 0x0110) {
            out.push_back('D');
        } else {
            out.append(source.substr(i, step));
        }
        i += step;
    }
    return out;
}

std::string StringUtils::ToUpperUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0;
    const auto size = utf8proc_ssize_t(text.size());
    while (at < size) {
        utf8proc_int32_t codepoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &codepoint);
        if (length <= 0) {
            out.push_back(text[size_t(at)]);
            ++at;
            continue;
        }
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_toupper(codepoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), size_t(written));
        at += length;
    }
    return out;
}

}  // namespace game
