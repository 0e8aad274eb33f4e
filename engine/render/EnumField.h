#pragma once
#include <string>
#include <string_view>

#include "engine/scene/FieldCodec.h"

// Lets scene data name an enumeration's values ("alignment": "MiddleCenter") as well as give
// their numbers. Use at namespace engine scope, right after the enumeration:
//   IVORAK_ENUM_FIELD(TextAnchor, "UpperLeft", "UpperCenter", ...)
#define IVORAK_ENUM_FIELD(Enum, ...)                                                                  \
    template <>                                                                                       \
    struct FieldCodec<Enum> {                                                                         \
        static constexpr bool kHasRefs = false;                                                       \
        static void read(const nlohmann::json& j, Enum& out, FieldReader& r) {                        \
            static constexpr std::string_view names[] = {__VA_ARGS__};                                \
            constexpr int count = int(sizeof(names) / sizeof(names[0]));                             \
            if (j.is_number_integer()) {                                                              \
                int v = j.get<int>();                                                                 \
                if (v >= 0 && v < count) out = static_cast<Enum>(v);                                  \
                else r.error("no value " + std::to_string(v));                                        \
                return;                                                                               \
            }                                                                                         \
            if (j.is_string()) {                                                                      \
                std::string s = j.get<std::string>();                                                 \
                for (int i = 0; i < count; ++i)                                                       \
                    if (names[i] == s) {                                                              \
                        out = static_cast<Enum>(i);                                                   \
                        return;                                                                       \
                    }                                                                                 \
                r.error("no value '" + s + "'");                                                      \
                return;                                                                               \
            }                                                                                         \
            r.error("expected a name or a number");                                                   \
        }                                                                                             \
    };
