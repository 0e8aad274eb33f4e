#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The one gate for outside text that becomes part of a file path (resource paths, song ids,
// chart names, store keys): nothing that passes can leave the folder it is joined to.
namespace safepath {

// An id is one path component: letters, digits, '-', '_', '.', and spaces, not "." or "..",
// at most 128 bytes. Ids never hold separators.
bool isSafeId(std::string_view id);

// A relative path of safe components joined by '/': no leading '/', no "..", no backslash,
// no empty component, no control characters.
bool isSafeRelative(std::string_view path);

// root / relative when the relative path is safe, else none.
std::optional<std::filesystem::path> join(const std::filesystem::path& root, std::string_view relative);

}  // namespace safepath
}  // namespace engine
