#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace contentgen {

// Speaks a word with espeak-ng into mono samples at the generator's rate. The command runs
// with a fixed argument list (no shell) and its own scratch file; when it is missing or fails
// the caller gets nothing and makes its own sound instead, so the build never depends on it.
class SpokenWord {
public:
    static std::optional<std::vector<float>> speak(const std::string& word, const std::filesystem::path& scratch);
    // 16-bit PCM WAV, any rate, mono or stereo, as mono at the generator's rate.
    static std::optional<std::vector<float>> readWav(const std::filesystem::path& file);
};

}  // namespace contentgen
