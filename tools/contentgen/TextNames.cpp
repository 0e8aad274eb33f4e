/*
 * Turns accented UTF-8 text into plain lower-case names. songId joins two hyphenated parts, and
 * hyphenated relies on withoutAccents having run first, because it keeps only ASCII letters and
 * digits.
 */
#include "TextNames.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace contentgen {

std::string TextNames::withoutAccents(const std::string& text) {
    utf8proc_uint8_t* mapped = nullptr;
    const auto size =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK));
    // A negative size is the library's error code, so it must be caught before the cast to an
    // unsigned length.
    if (size < 0) throw std::runtime_error("not UTF-8: " + text);
    // utf8proc allocates the result with malloc, so it has to be released with free.
    std::unique_ptr<utf8proc_uint8_t, void (*)(void*)> owner(mapped, std::free);
    std::string plain(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(size));
    // The stroked d is a letter of its own, not a d with a mark: no decomposition reaches it.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xC4\x91", "d"}, {"\xC4\x90", "D"}}) {
        for (std::size_t at = plain.find(from); at != std::string::npos; at = plain.find(from, at + to.size())) {
            plain.replace(at, from.size(), to);
        }
    }
    return plain;
}

std::string TextNames::hyphenated(const std::string& text) {
    const std::string plain = withoutAccents(text);
    std::string out;
    bool pendingDash = false;
    for (char c : plain) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool letter = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        const bool upper = u >= 'A' && u <= 'Z';
        if (letter || upper) {
            // A run of other characters yields one dash, and none at either end: "  Đêm -- Hội!"
            // becomes "dem-hoi".
            if (pendingDash && !out.empty()) out += '-';
            pendingDash = false;
            out += upper ? static_cast<char>(u - 'A' + 'a') : c;
        } else {
            pendingDash = true;
        }
    }
    return out;
}

std::string TextNames::songId(const std::string& singer, const std::string& title) {
    // hyphenated never emits an underscore, so the one here marks the boundary unambiguously.
    return hyphenated(singer) + "_" + hyphenated(title);
}

}  // namespace contentgen
