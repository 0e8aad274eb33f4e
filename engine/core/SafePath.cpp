/*
 * Decides whether text may serve as a file name or relative path, and joins it to a root only if
 * it may. A path is split at '/' and each piece must pass the same test as an id.
 */
#include "engine/core/SafePath.h"

namespace engine::safepath {
namespace {

bool isSafeChar(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0x80) return true;  // UTF-8 letters in names are fine
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // Whatever is not listed is refused, '/', '\\' and ':' among them.
    return c == '-' || c == '_' || c == '.' || c == ' ' || c == '(' || c == ')' || c == '+';
}

}  // namespace

bool isSafeId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id == "." || id == "..") return false;
    for (unsigned char c : id)
        if (!isSafeChar(c)) return false;
    return true;
}

bool isSafeRelative(std::string_view path) {
    if (path.empty() || path.size() > 1024) return false;
    size_t start = 0;
    // The "<=" lets a trailing '/' yield one last empty piece, so "a/" is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (!isSafeId(path.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> join(const std::filesystem::path& root, std::string_view relative) {
    if (!isSafeRelative(relative)) return std::nullopt;
    return root / std::filesystem::path(std::string(relative));
}

}  // namespace engine::safepath
