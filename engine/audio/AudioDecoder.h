#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

// What a decode gives: the samples, or why there are none. Never both, never neither.
struct DecodedAudio {
    std::shared_ptr<PcmData> pcm;
    std::string error;
    // A sound that decoded only in part (a cut-off download, corrupt frames): what decoded
    // plays, and this says what is missing. Already written to the log by decode.
    std::string warning;

    bool ok() const { return pcm != nullptr; }
};

// Turns a whole sound file into PCM: mp3 through libmpg123 in gapless mode (the encoder delay
// and padding named in the LAME tag are cut, so the first sample is the first sample the
// encoder was given and the length is exact), WAV through SDL. The kind is told from the
// file's first bytes, not its name. Safe to call from any thread; a file that cannot be read
// as sound is an error, never an empty clip.
class AudioDecoder {
public:
    // Files this large are refused before reading, decodes this long are cut off as errors:
    // downloaded songs are outside input and must not be able to eat the memory.
    static constexpr std::uintmax_t kMaxFileBytes = 128u << 20;
    static constexpr int64_t kMaxSeconds = 30 * 60;

    // `name` only goes into error texts. A set `cancel` makes the decode give up early.
    static DecodedAudio decode(std::span<const uint8_t> bytes, const std::string& name,
                               const std::atomic<bool>* cancel = nullptr);
    static DecodedAudio decodeFile(const std::filesystem::path& file);

    static DecodedAudio decodeMp3(std::span<const uint8_t> bytes, const std::atomic<bool>* cancel = nullptr);
    static DecodedAudio decodeWav(std::span<const uint8_t> bytes);
};

}  // namespace engine
