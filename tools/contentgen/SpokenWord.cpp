/*
 * Gets a spoken word as mono samples at the generator's own rate. speak() runs the espeak-ng
 * program, has it write a scratch WAV file, reads that through readWav() and deletes it. Failures
 * of the program or of the WAV format come back as an empty optional, which lets the caller choose
 * another sound.
 */
#include "SpokenWord.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Biquad.h"
#include "StereoBuffer.h"

extern char** environ;

namespace contentgen {

namespace {
// Puts four bytes together with the lowest first, as WAV files store them: 44 AC 00 00 gives
// 44100. The casts to unsigned char keep bytes above 127 from turning negative. The caller must
// make sure that the bytes exist.
std::uint32_t read32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t read16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

std::optional<std::vector<float>> SpokenWord::readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
    int channels = 0, rate = 0, bits = 0;
    std::size_t dataAt = 0, dataSize = 0;
    // Walks the chunks after the 12-byte RIFF header. The format chunk has to come before the
    // data, because the walk stops at the data chunk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = read32(bytes, at + 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            // Format 1 is plain PCM; other encodings are turned down.
            if (read16(bytes, at + 8) != 1) return std::nullopt;
            channels = read16(bytes, at + 10);
            rate = static_cast<int>(read32(bytes, at + 12));
            bits = read16(bytes, at + 22);
        } else if (id == "data") {
            dataAt = at + 8;
            // A writer that streamed its output may leave the size at a placeholder.
            dataSize = std::min(size, bytes.size() - dataAt);
            break;
        }
        // Chunks are padded to an even length, so one of 7 bytes takes 8 + 7 + 1 = 16 bytes with
        // its header.
        at += 8 + size + (size & 1);
    }
    if (dataAt == 0 || bits != 16 || channels < 1 || channels > 2 || rate < 8000) return std::nullopt;
    std::vector<float> source;
    // The division drops an incomplete frame at the end of the data.
    const std::size_t frames = dataSize / (2 * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += static_cast<float>(static_cast<std::int16_t>(read16(bytes, dataAt + (f * channels + c) * 2))) /
                   32768.0f;
        }
        source.push_back(sum / static_cast<float>(channels));
    }
    // Linear resampling, then a lowpass under the old Nyquist frequency to take off the images.
    const double ratio = static_cast<double>(rate) / kSampleRate;
    std::vector<float> out;
    // A source at half the target rate has a ratio of 0.5 and yields twice as many samples. An
    // empty source yields none, so size() - 1 below is not reached.
    const std::size_t n = static_cast<std::size_t>(static_cast<double>(source.size()) / ratio);
    out.reserve(n);
    Biquad a, b;
    a.lowpass(static_cast<float>(rate) * 0.45f, 0.7f);
    b.lowpass(static_cast<float>(rate) * 0.45f, 0.7f);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) * ratio;
        const std::size_t k = static_cast<std::size_t>(x);
        const float frac = static_cast<float>(x - static_cast<double>(k));
        const float s0 = source[std::min(k, source.size() - 1)];
        const float s1 = source[std::min(k + 1, source.size() - 1)];
        const float s = s0 + (s1 - s0) * frac;
        // At equal rates the samples pass unfiltered; otherwise two lowpasses in a row give a
        // steeper cut than one.
        out.push_back(rate == kSampleRate ? s : b.process(a.process(s)));
    }
    return out;
}

std::optional<std::vector<float>> SpokenWord::speak(const std::string& word, const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch.parent_path());
    // Removes a leftover file first, so an old recording can't be taken for this word.
    std::filesystem::remove(scratch);
    const std::string path = scratch.string();
    std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "190", "-p",
                                     "42",        "-a", "180",   "-w", path,  word};
    // The pointers lead into the strings of args, which must stay unchanged until the program has
    // been started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    // Waiting for the program to end makes sure the file is finished before it is read.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::filesystem::remove(scratch);
        return std::nullopt;
    }
    auto samples = readWav(scratch);
    std::filesystem::remove(scratch);
    // Less than 50 ms of sound counts as no voice. The test works on the resampled length, so it
    // doesn't depend on the rate of the file.
    if (!samples || samples->size() < kSampleRate / 20) return std::nullopt;
    return samples;
}

}  // namespace contentgen
