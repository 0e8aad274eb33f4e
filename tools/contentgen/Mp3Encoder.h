#pragma once
#include <filesystem>
#include <string>

#include "StereoBuffer.h"

namespace contentgen {

// Encodes a track to constant-bitrate mp3 with LAME's info tag at the start of the file. The
// tag holds the encoder delay and padding, so a gapless decoder gives back exactly the frames
// that went in, and a chart time is the same sample in the decoded track.
class Mp3Encoder {
public:
    static std::string encode(const StereoBuffer& track, int kilobitsPerSecond);
    static void write(const std::filesystem::path& path, const StereoBuffer& track, int kilobitsPerSecond);
};

}  // namespace contentgen
