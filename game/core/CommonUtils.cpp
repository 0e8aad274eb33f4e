/*
 * Calls callbacks, converts numbers, dates and paths to and from text, searches object trees and
 * creates objects from prefab templates. Date texts go from ParseDate through parseParts into
 * MakeDateTime and come out through FormatDate. The parsers each cut what they read off the front
 * of one shared view, so the order of their calls is the accepted grammar. The template functions
 * share one static map, which PreloadTemplate fills and ClearTemplateCache empties;
 * CreateFromTemplate reads it through LoadTemplate without adding to it.
 */
#include "game/core/CommonUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using namespace std::chrono;

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(std::string_view text, size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The leading one bits give the length: 0xE5 is 1110 0101 and starts three bytes. A
    // continuation byte matches no case and counts as 1.
    size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which keeps ReverseText from
    // copying past the end.
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Reads up to maxDigits digits (at least one); false when there is no digit.
bool number(std::string_view& s, int maxDigits, int& out, int minDigits = 1) {
    int digits = 0;
    out = 0;
    // Digits beyond maxDigits stay in the view for the next check to refuse: "123" with a maximum
    // of 2 gives 12 and leaves "3". The callers here ask for four at most, so out cannot overflow.
    while (digits < maxDigits && !s.empty() && s.front() >= '0' && s.front() <= '9') {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

// A false result leaves the view unchanged, so the caller can go on to try another character.
bool take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

struct Parts {
    // These stand for what the text leaves out: a date without a time means midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0;
    double second = 0;
};

bool parseTime(std::string_view& s, Parts& p) {
    // "9:05" passes and "9:5" does not, since minutes need both digits. Ranges are checked later,
    // in parseParts.
    if (!number(s, 2, p.hour) || !take(s, ':') || !number(s, 2, p.minute, 2)) return false;
    if (take(s, ':')) {
        int whole;
        if (!number(s, 2, whole, 2)) return false;
        p.second = whole;
        if (take(s, '.')) {
            double scale = 0.1;
            if (s.empty() || s.front() < '0' || s.front() > '9') return false;
            while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
                // ".25" adds 2 * 0.1 and then 5 * 0.01; MakeDateTime rounds the sum to
                // microseconds.
                p.second += (s.front() - '0') * scale;
                scale /= 10;
                s.remove_prefix(1);
            }
        }
    }
    // The result is ignored because the 'Z' is optional, and it shifts nothing.
    take(s, 'Z');
    return true;
}

bool parseParts(std::string_view s, Parts& p) {
    int first;
    std::string_view start = s;
    if (!number(s, 4, first)) return false;
    // The number of digits, not their value, picks the layout: "2024-03-05" starts with four,
    // "03/05/2024" with two.
    const size_t firstDigits = size_t(start.size() - s.size());
    if (firstDigits == 4) {
        // year first, '-' or '/' between the parts
        char separator = s.empty() ? 0 : s.front();
        if (separator != '-' && separator != '/') return false;
        s.remove_prefix(1);
        p.year = first;
        // The same separator must come back, so "2024-03/05" fails.
        if (!number(s, 2, p.month) || !take(s, separator) || !number(s, 2, p.day)) return false;
    } else {
        // month first: M/d/yyyy
        p.month = first;
        if (!take(s, '/') || !number(s, 2, p.day) || !take(s, '/') || !number(s, 4, p.year, 4)) return false;
    }
    if (!s.empty()) {
        if (!take(s, 'T') && !take(s, ' ')) return false;
        if (!parseTime(s, p)) return false;
    }
    if (!s.empty()) return false;
    if (p.year < 1 || p.year > 9999 || p.hour > 23 || p.minute > 59 || p.second >= 60) return false;
    // Checks the day against its month and year: February 29 passes for 2024 and fails for 2023.
    year_month_day date{year(p.year), month(unsigned(p.month)), day(unsigned(p.day))};
    return date.ok();
}

// Built by appending: g++ 12 at -O3 raises a false -Wrestrict on "0" + std::string.
std::string twoDigits(int value) {
    std::string out = value < 10 ? "0" : "";
    out += std::to_string(value);
    return out;
}

}  // namespace

void CommonUtils::SafeInvoke(const std::function<void()>& action) {
    if (action) action();
}

void CommonUtils::SafeInvoke(const std::function<void(const std::string&)>& action, const std::string& text) {
    if (action) action(text);
}

// The action is taken by value because the routine keeps its parameters across the wait, when the
// caller's own object may be gone.
engine::Routine CommonUtils::InvokeNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    SafeInvoke(action);
}

engine::Routine CommonUtils::DelayedInvoke(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds{time};
    SafeInvoke(action);
}

std::string CommonUtils::ReverseText(std::string_view text) {
    // Filled from the end while the input is read from the front. For "aé" the 'a' lands in the
    // last byte and the two bytes of 'é' go before it in their own order.
    std::string out(text.size(), '\0');
    size_t end = text.size();
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        end -= n;
        std::copy_n(text.data() + i, n, out.data() + end);
        i += n;
    }
    return out;
}

std::string CommonUtils::SignedNumberText(int32_t number) {
    std::string out = number >= 1 ? "+" : "";  // appended: see twoDigits
    out += std::to_string(number);
    return out;
}

std::string CommonUtils::FormatNumber(int64_t number) { return engine::text::groupThousands(number); }
std::string CommonUtils::FormatNumber(int32_t number) { return engine::text::groupThousands(number); }

CommonUtils::DateTime CommonUtils::MakeDateTime(int y, int mo, int d, int h, int mi, double s) {
    // The caller must give a real calendar date. The time parts are simply added, so hour 24 gives
    // midnight of the next day.
    sys_days date{year(y) / month(unsigned(mo)) / day(unsigned(d))};
    // Rounded, because a binary fraction just below its decimal value would lose a microsecond if
    // cut off.
    return time_point_cast<microseconds>(date) + hours(h) + minutes(mi) + microseconds(int64_t(std::llround(s * 1e6)));
}

CommonUtils::DateTime CommonUtils::ParseDate(std::string_view time) {
    Parts p;
    if (!parseParts(engine::text::trim(time), p)) {
        engine::Log::Error("Can't convert to DateTime from string: " + std::string(time));
        return MakeDateTime(1, 1, 1);
    }
    return MakeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::string CommonUtils::FormatDate(DateTime time, std::string_view pattern) {
    // Rounding down rather than toward zero keeps times before 1970 in their own day: one second
    // before the epoch is 23:59:59 on December 31, 1969.
    const sys_days dayStart = floor<days>(time);
    const year_month_day date{dayStart};
    const hh_mm_ss clock{floor<seconds>(time - dayStart)};
    const int h = int(clock.hours().count()), mi = int(clock.minutes().count());
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        std::string_view rest = pattern.substr(i);
        // Longer marks must be tested before shorter ones: with "M" first, March under "MM" would
        // come out as "33" instead of "03".
        if (rest.starts_with("yyyy")) {
            std::string y = std::to_string(int(date.year()));
            out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
            i += 4;
        } else if (rest.starts_with("MM")) {
            out += twoDigits(int(unsigned(date.month())));
            i += 2;
        } else if (rest.starts_with("M")) {
            out += std::to_string(unsigned(date.month()));
            i += 1;
        } else if (rest.starts_with("dd")) {
            out += twoDigits(int(unsigned(date.day())));
            i += 2;
        } else if (rest.starts_with("d")) {
            out += std::to_string(unsigned(date.day()));
            i += 1;
        } else if (rest.starts_with("HH")) {
            out += twoDigits(h);
            i += 2;
        } else if (rest.starts_with("H")) {
            out += std::to_string(h);
            i += 1;
        } else if (rest.starts_with("mm")) {
            out += twoDigits(mi);
            i += 2;
        } else {
            // Copying single bytes still carries 年 through whole, since no byte of a multi-byte
            // UTF-8 character equals an ASCII letter. A lone 'm' or 'y' is copied too.
            out.push_back(pattern[i]);
            ++i;
        }
    }
    return out;
}

std::string CommonUtils::DateTextYearMonthDay(std::string_view t) { return FormatDate(ParseDate(t), "yyyy年MM月dd日"); }
std::string CommonUtils::DateTextMonthDay(std::string_view t) { return FormatDate(ParseDate(t), "MM月dd日"); }
std::string CommonUtils::DateTextMonthDayShort(std::string_view t) { return FormatDate(ParseDate(t), "M月d日"); }
std::string CommonUtils::DateTextMonthDayTime(std::string_view t) { return FormatDate(ParseDate(t), "MM月dd日HH:mm"); }
std::string CommonUtils::DateTextMonthDayTimeShort(std::string_view t) { return FormatDate(ParseDate(t), "M月d日H:mm"); }
std::string CommonUtils::DateTextSlashed(std::string_view t) { return FormatDate(ParseDate(t), "yyyy/MM/dd"); }

double CommonUtils::SecondsSince1970(DateTime time) { return double(time.time_since_epoch().count()) / 1e6; }

// Cuts the fraction toward zero: 1.9 seconds give 1 and -1.9 give -1.
int64_t CommonUtils::ToEpochSeconds(DateTime time) { return duration_cast<seconds>(time - epoch).count(); }

int64_t CommonUtils::DayStartEpochSeconds(DateTime time) {
    // Midnight of the time's own day: 90000 seconds after the epoch give 86400.
    return duration_cast<seconds>(floor<days>(time) - epoch).count();
}

CommonUtils::DateTime CommonUtils::FromEpochSeconds(double secondsSince1970) {
    // Held to the range of dates the game can write: year 1 to 9999.
    constexpr double kFirst = -62135596800.0, kLast = 253402300799.0;
    // NaN must go first, as clamp would let it through to the integer conversion. Infinities are
    // held by the clamp.
    if (std::isnan(secondsSince1970)) secondsSince1970 = 0;
    secondsSince1970 = std::clamp(secondsSince1970, kFirst, kLast);
    // The largest product, about 2.5e17, fits in 64 bits.
    return epoch + microseconds(int64_t(std::llround(secondsSince1970 * 1e6)));
}

std::string CommonUtils::DirectoryOfPath(std::string_view path) {
    // "a/b/c.png" gives "a/b"; "/c.png" gives an empty text.
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

std::string CommonUtils::FileNameWithoutExtension(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the name is searched, so a dot in a folder does not count: "v1.2/song" gives "song" and
    // "a.tar.gz" gives "a.tar".
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

engine::GameObject* CommonUtils::FindChild(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    // A match deep under an early child wins over a later direct child.
    for (size_t i = 0; i < root->childCount(); ++i)
        if (engine::GameObject* found = FindChild(root->child(i), name)) return found;
    return nullptr;
}

void CommonUtils::ResetRectOffsets(engine::GameObject* object) {
    if (!object) return;
    // Scale and position are reset before the rectangle is looked up, so an object without one
    // still gets these two.
    object->transform().setLocalScale({1, 1, 1});
    object->transform().setLocalPosition({0, 0, 0});
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Warning("CommonUtils :: " + object->path() + " has no interface rectangle to reset");
        return;
    }
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
}

bool CommonUtils::IsInternetAvailable() { return true; }

std::shared_ptr<engine::Prefab> CommonUtils::LoadTemplate(const std::string& path) {
    // A cached none is a hit as well: a path preloaded as missing stays missing until the cache is
    // cleared.
    if (auto it = templateCache.find(path); it != templateCache.end()) return it->second;
    return engine::Resources::TryLoad<engine::Prefab>(path);
}

void CommonUtils::PreloadTemplate(const std::string& path) {
    if (templateCache.contains(path)) return;
    templateCache[path] = engine::Resources::TryLoad<engine::Prefab>(path);
}

engine::GameObject* CommonUtils::CreateFromTemplate(const std::string& path, engine::Vector3 position, float rotation) {
    // The local shared pointer holds the prefab while its root is copied, even when the cache has
    // no entry for it.
    auto prefab = LoadTemplate(path);
    if (!prefab || !prefab->root()) {
        engine::Log::Error("CommonUtils :: no template at '" + path + "'");
        return nullptr;
    }
    return engine::GameObject::Instantiate(*prefab->root(), position, rotation);
}

void CommonUtils::ClearTemplateCache() { templateCache.clear(); }

}  // namespace game
