#pragma once
#include <filesystem>
#include <vector>

namespace contentgen {

// 16-bit PCM WAV at the generator's sample rate, mono: the short effects the game plays by name.
class WavWriter {
public:
    static void write(const std::filesystem::path& path, const std::vector<float>& samples);
};

}  // namespace contentgen
