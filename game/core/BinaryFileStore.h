#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// Saves one value per key as "<key>.dat" in the app's data folder ("gamedata.dat" without a
// key) and reads it back. The file format is ours: a header with a version and the value's
// type, then the value with every length spelled out, so a file of another type, a truncated
// one or random bytes reads as none. A save writes a temporary file and renames it over the
// old one: a kill in the middle leaves the old value or the new one, never a mix.
// Keys are single file names: one with a separator, "..", a control character, or an empty
// key is refused.
class BinaryFileStore {
public:
    static BinaryFileStore Instance;

    // Types a file can hold.
    enum class ValueType : uint8_t { Text = 1, TextList = 2, Int32 = 3, Int64 = 4, Double = 5 };

    // False after logging why when the value could not be written.
    template <class T>
    bool Save(const T& value) {
        return write(std::nullopt, encode(value));
    }
    template <class T>
    bool Save(const T& value, std::string_view key) {
        return write(key, encode(value));
    }
    // None when there is no file, or it does not hold a value of type T whole.
    template <class T>
    std::optional<T> Load() {
        return decodeAs<T>(read(std::nullopt));
    }
    template <class T>
    std::optional<T> Load(std::string_view key) {
        return decodeAs<T>(read(key));
    }

private:
    struct Payload {
        ValueType type;
        std::string bytes;
    };
    static Payload encode(const std::string& value);
    static Payload encode(const std::vector<std::string>& value);
    static Payload encode(int32_t value);
    static Payload encode(int64_t value);
    static Payload encode(double value);

    static std::optional<std::string> decodeText(std::string_view bytes);
    static std::optional<std::vector<std::string>> decodeTextList(std::string_view bytes);
    static std::optional<int32_t> decodeInt32(std::string_view bytes);
    static std::optional<int64_t> decodeInt64(std::string_view bytes);
    static std::optional<double> decodeDouble(std::string_view bytes);

    template <class T>
    static std::optional<T> decodeAs(const std::optional<Payload>& payload) {
        if (!payload) return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>) {
            if (payload->type == ValueType::Text) return decodeText(payload->bytes);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            if (payload->type == ValueType::TextList) return decodeTextList(payload->bytes);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (payload->type == ValueType::Int32) return decodeInt32(payload->bytes);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            if (payload->type == ValueType::Int64) return decodeInt64(payload->bytes);
        } else if constexpr (std::is_same_v<T, double>) {
            if (payload->type == ValueType::Double) return decodeDouble(payload->bytes);
        } else {
            static_assert(sizeof(T) == 0, "BinaryFileStore holds texts, lists of texts, integers and doubles");
        }
        return std::nullopt;
    }

    static std::optional<std::filesystem::path> pathFor(std::optional<std::string_view> key);
    static bool write(std::optional<std::string_view> key, const Payload& payload);
    static std::optional<Payload> read(std::optional<std::string_view> key);
};

}  // namespace game
