#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Prefab;
}

namespace game {

// General helpers: callbacks called safely or later, number, date and path texts, child
// lookup, and a cache of object templates from the built-in resources. Texts are written in
// one fixed culture whatever the machine's locale.
class CommonUtils {
public:
    CommonUtils() = delete;

    // A date-time to the microsecond, year 1 to 9999, with no time zone.
    using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

    static void SafeInvoke(const std::function<void()>& action);
    static void SafeInvoke(const std::function<void(const std::string&)>& action, const std::string& text);
    // Routines for the caller to start: one frame, or `time` seconds of game time, then the action.
    static engine::Routine InvokeNextFrame(std::function<void()> action);
    static engine::Routine DelayedInvoke(std::function<void()> action, float time);

    // The text's characters in reverse order (a character outside the 16-bit range stays whole).
    static std::string ReverseText(std::string_view text);
    // "+5" for 5; 0 and negative numbers as they are.
    static std::string SignedNumberText(int32_t number);
    // Digits grouped in threes: 1234567 -> "1,234,567".
    static std::string FormatNumber(int64_t number);
    static std::string FormatNumber(int32_t number);

    // "2024-03-05", "2024-03-05 14:30[:15[.5]]" (or with 'T', and an optional 'Z'),
    // "2024/03/05 ...", and "03/05/2024 ..." (month first). Anything else logs
    // "Can't convert to DateTime from string: " + the text and gives year 1, January 1.
    static DateTime ParseDate(std::string_view time);
    static std::string DateTextYearMonthDay(std::string_view time);       // yyyy年MM月dd日
    static std::string DateTextMonthDay(std::string_view time);           // MM月dd日
    static std::string DateTextMonthDayShort(std::string_view time);      // M月d日
    static std::string DateTextMonthDayTime(std::string_view time);       // MM月dd日HH:mm
    static std::string DateTextMonthDayTimeShort(std::string_view time);  // M月d日H:mm
    static std::string DateTextSlashed(std::string_view time);            // yyyy/MM/dd
    // Writes the date-time by a pattern of yyyy, MM, M, dd, d, HH, H and mm; other characters as given.
    static std::string FormatDate(DateTime time, std::string_view pattern);
    static DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

    static double SecondsSince1970(DateTime time);
    static int64_t ToEpochSeconds(DateTime time);
    static int64_t DayStartEpochSeconds(DateTime time);
    static DateTime FromEpochSeconds(double seconds);

    // The text before the last '/', or the whole path without one.
    static std::string DirectoryOfPath(std::string_view path);
    // The text after the last '/' up to its last '.'.
    static std::string FileNameWithoutExtension(std::string_view path);

    // The root or a descendant of that name, inactive ones included, root first then depth first.
    static engine::GameObject* FindChild(engine::GameObject* root, std::string_view name);
    template <class T>
    static T* FindInChildren(engine::GameObject* root) {
        if (!root) return nullptr;
        if (T* found = root->GetComponent<T>()) return found;
        for (size_t i = 0; i < root->childCount(); ++i)
            if (T* found = FindInChildren<T>(root->child(i))) return found;
        return nullptr;
    }

    // Local scale 1, local position 0, and the interface rectangle's corner offsets 0 (it then
    // covers its anchors exactly).
    static void ResetRectOffsets(engine::GameObject* object);

    // The desktop offers no reachability check: the network counts as there.
    static bool IsInternetAvailable();

    // The cached template of a path (an entry may be none), else the resource itself, uncached.
    static std::shared_ptr<engine::Prefab> LoadTemplate(const std::string& path);
    // Caches the resource of a path once, a missing one as none.
    static void PreloadTemplate(const std::string& path);
    // A copy of the path's template at the top of the scene; none after a log line without one.
    static engine::GameObject* CreateFromTemplate(const std::string& path, engine::Vector3 position, float rotation);
    static void ClearTemplateCache();

    static inline std::map<std::string, std::shared_ptr<engine::Prefab>> templateCache;
    static inline const DateTime epoch{};
};

}  // namespace game
