#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

// What the targets share: the engine the game starts, headless, on a data folder of its own.
namespace fuzz {

// Made on first use and kept to the end of the process. Quiet: the log is off stderr, so the
// fuzzer's own lines are what shows.
engine::Engine& headlessEngine();
// The engine's data folder, and a content folder searched before the game's own (both removed
// at exit).
std::filesystem::path dataDir();
std::filesystem::path contentDir();

// Replaces the file with exactly these bytes, making its folder if needed.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view view(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
