/*
 * Splits second counts into day-to-second text, looks up animator parameters and lower-cases UTF-8
 * text one code point at a time. The functions share no state; both duration texts come from one
 * helper and differ only in their ending.
 */
#include "game/core/MiscUtils.h"

#include <utf8proc.h>

#include "engine/anim/Animator.h"

namespace game {
namespace {

std::string durationText(int32_t s, const char* secondsWord) {
    // Integer division truncates toward zero, so a negative count keeps only its seconds.
    const int32_t days = s / 86400;
    const int32_t hours = s / 3600 - 24 * days;
    // The quotient still holds the full days, hence the 1440 per day taken off: 90061 gives 86461
    // / 60 = 1441, less 1440 is 1 minute.
    const int32_t minutes = (s - 3600 * hours) / 60 - 1440 * days;
    const int32_t rest = (s % 86400) - 60 * minutes - 3600 * hours;
    std::string out;
    if (s >= 86400) out += std::to_string(days) + "d ";
    if (hours >= 1) out += std::to_string(hours) + "h ";
    if (minutes >= 1) out += std::to_string(minutes) + "m ";
    out += std::to_string(rest) + secondsWord;
    return out;
}

}  // namespace

bool MiscUtils::HasAnimatorParameter(std::string_view name, const engine::Animator* animator) {
    if (!animator || animator->isDestroyed()) return false;
    for (const auto& parameter : animator->parameters())
        if (parameter.name == name) return true;
    return false;
}

std::string MiscUtils::FormatDuration(int32_t seconds) { return durationText(seconds, "sec"); }
std::string MiscUtils::FormatTimeAgo(int32_t seconds) { return durationText(seconds, "sec ago"); }

std::string MiscUtils::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t i = 0, size = utf8proc_ssize_t(text.size());
    while (i < size) {
        utf8proc_int32_t cp;
        utf8proc_ssize_t n = utf8proc_iterate(bytes + i, size - i, &cp);
        if (n <= 0) {  // a broken byte stays as it is
            out.push_back(text[size_t(i)]);
            ++i;
            continue;
        }
        // Four bytes hold the longest UTF-8 sequence. The lower-case form may differ in length
        // from the original, so reading advances by n while m bytes are appended.
        utf8proc_uint8_t encoded[4];
        utf8proc_ssize_t m = utf8proc_encode_char(utf8proc_tolower(cp), encoded);
        out.append(reinterpret_cast<const char*>(encoded), size_t(m));
        i += n;
    }
    return out;
}

}  // namespace game
