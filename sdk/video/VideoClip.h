#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::video {

// A film in our own format: a ".video" JSON resource naming an image sequence (resource paths
// of the frames, in order), its frame rate, and optionally a sound clip that plays with it:
//   {"frameRate": 12, "frames": ["videos/intro/001", "videos/intro/002"], "audio": "Audio/intro"}
struct VideoClip {
    std::string path;
    double frameRate = 0;
    std::vector<std::string> frames;
    std::string audioClip;  // resource path, or empty

    // Seconds: frames / frame rate.
    double length() const { return frameRate > 0 ? double(frames.size()) / frameRate : 0; }

    // None (and the reason) when the text is not a clip: no frames, a frame rate that is not
    // above 0, or a path that would leave the content folder.
    static std::shared_ptr<VideoClip> parse(std::string_view json, std::string_view path, std::string& error);
    // Lets Resources::Load<VideoClip> read ".video" files.
    static void registerLoader();
};

}  // namespace sdk::video
