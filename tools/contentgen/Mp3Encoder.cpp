/*
 * Turns a stereo buffer into the bytes of an mp3 using LAME, in memory, and can write them to a
 * file. Samples go in by chunks, the encoder is flushed, and last the info tag replaces the start
 * of the output.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "OutputFile.h"

namespace contentgen {

std::string Mp3Encoder::encode(const StereoBuffer& track, int kilobitsPerSecond) {
    // Closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("LAME did not start");
    lame_global_flags* gf = lame.get();
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kilobitsPerSecond);
    lame_set_quality(gf, 5);
    lame_set_num_samples(gf, static_cast<unsigned long>(track.frames()));
    lame_set_bWriteVbrTag(gf, 1);
    // The settings above take effect here, so they have to be made before this call.
    if (lame_init_params(gf) < 0) throw std::runtime_error("LAME refused the encoding settings");

    std::string bytes;
    constexpr std::size_t kChunk = 8192;
    // LAME's stated worst case, 1.25 bytes per sample plus 7200: 17440 bytes for a chunk of 8192.
    std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
    for (std::size_t at = 0; at < track.frames(); at += kChunk) {
        // The last chunk may be shorter: 20000 frames go in as 8192, 8192 and 3616.
        const int n = static_cast<int>(std::min(kChunk, track.frames() - at));
        const int written = lame_encode_buffer_ieee_float(gf, track.left.data() + at, track.right.data() + at, n,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) throw std::runtime_error("LAME failed to encode");
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    // Fetches the frames still held inside the encoder; without it the end of the track would be
    // missing.
    const int flushed = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) throw std::runtime_error("LAME failed to flush");
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));

    // LAME left room for its tag in the first frame; now that the delay and padding are known
    // the tag goes there.
    std::vector<unsigned char> tag(8192);
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    // A size above the buffer's means the tag did not fit and was not copied.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > bytes.size())
        throw std::runtime_error("LAME wrote no info tag");
    // Replaces as many bytes as it inserts, so the audio after it does not move.
    bytes.replace(0, tagSize, reinterpret_cast<const char*>(tag.data()), tagSize);
    return bytes;
}

void Mp3Encoder::write(const std::filesystem::path& path, const StereoBuffer& track, int kilobitsPerSecond) {
    OutputFile::write(path, encode(track, kilobitsPerSecond));
}

}  // namespace contentgen
