#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sdk::console {

enum class ArgumentKind { Int, Float, String, Bool };

// How each argument type a command may take is read from the typed text and named to the
// player. Numbers are read in the game's fixed culture.
template <class T>
struct CommandArgument;

template <>
struct CommandArgument<int> {
    static constexpr ArgumentKind kind = ArgumentKind::Int;
    static std::optional<int> parse(std::string_view text);
};
template <>
struct CommandArgument<float> {
    static constexpr ArgumentKind kind = ArgumentKind::Float;
    static std::optional<float> parse(std::string_view text);
};
template <>
struct CommandArgument<std::string> {
    static constexpr ArgumentKind kind = ArgumentKind::String;
    static std::optional<std::string> parse(std::string_view text) { return std::string(text); }
};
template <>
struct CommandArgument<bool> {
    static constexpr ArgumentKind kind = ArgumentKind::Bool;
    static std::optional<bool> parse(std::string_view text);
};

// "int", "float", "text", "true/false"
const char* usageName(ArgumentKind kind);
// "a whole number", "a number", "a text", "true or false"
const char* expectation(ArgumentKind kind);

template <class T>
using ArgumentType = std::remove_cvref_t<T>;

}  // namespace sdk::console
