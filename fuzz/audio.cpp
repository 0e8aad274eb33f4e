// The audio decoder on a whole file's bytes, as tracks of the data folder are read (MP3 or WAV,
// told from the bytes).
#include <span>

#include "FuzzSupport.h"
#include "engine/audio/AudioDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = engine::AudioDecoder::decode(std::span<const uint8_t>(data, size), "fuzzed");
    if (decoded.ok() == !decoded.error.empty()) __builtin_trap();  // samples or a reason, never both or neither
    return 0;
}
