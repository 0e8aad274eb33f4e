/*
 * Builds the whole file in memory, a 44-byte header and then two bytes per sample, and hands it
 * over in one call; an empty sample list gives the header alone.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "OutputFile.h"
#include "StereoBuffer.h"

namespace contentgen {

namespace {
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
}  // namespace

void WavWriter::write(const std::filesystem::path& path, const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // This size leaves out the first eight bytes: 100 samples give 236 here in a 244-byte file.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits: 0.5 becomes 16384 and -1.0 becomes
        // -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(bytes, static_cast<std::uint16_t>(v));
    }
    OutputFile::write(path, bytes);
}

}  // namespace contentgen
