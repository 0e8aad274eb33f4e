/*
 * Turns the JSON text of a clip into a VideoClip, or into null plus a reason. parse does the
 * checking and touches no files, so it can be fed text directly. The loader reads a file whole,
 * hands it to parse and logs the reason, since its caller gets only the null.
 */
#include "sdk/video/VideoClip.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"

namespace sdk::video {

std::shared_ptr<VideoClip> VideoClip::parse(std::string_view json, std::string_view path, std::string& error) {
    // The false turns exceptions off: broken text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->path = path;
    auto rate = doc.find("frameRate");
    // is_number must come before get, which throws on a value of another type.
    if (rate == doc.end() || !rate->is_number() || !std::isfinite(rate->get<double>()) || rate->get<double>() <= 0) {
        error = "\"frameRate\" must be a number above 0";
        return nullptr;
    }
    clip->frameRate = rate->get<double>();
    auto frames = doc.find("frames");
    if (frames == doc.end() || !frames->is_array() || frames->empty()) {
        error = "\"frames\" must be a list of image paths";
        return nullptr;
    }
    for (auto& frame : *frames) {
        if (!frame.is_string() || !engine::safepath::isSafeRelative(frame.get<std::string>())) {
            // The count of frames accepted so far is the zero-based index of the bad one: a bad
            // second entry reports "frame 1".
            error = "frame " + std::to_string(clip->frames.size()) + " is not a resource path";
            return nullptr;
        }
        clip->frames.push_back(frame.get<std::string>());
    }
    if (auto audio = doc.find("audio"); audio != doc.end()) {
        // An empty string passes and means no sound, as does a missing key; a JSON null is
        // refused.
        if (!audio->is_string() || (!audio->get<std::string>().empty() && !engine::safepath::isSafeRelative(audio->get<std::string>()))) {
            error = "\"audio\" is not a resource path";
            return nullptr;
        }
        clip->audioClip = audio->get<std::string>();
    }
    return clip;
}

void VideoClip::registerLoader() {
    engine::Resources::RegisterLoader<VideoClip>(
        {"video"}, [](const std::filesystem::path& file, std::string_view path) -> std::shared_ptr<VideoClip> {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            std::string error;
            auto clip = parse(text.str(), path, error);
            // An unopenable file leaves the text empty, so it is reported here as "not a JSON
            // object".
            if (!clip) engine::Log::Error("Video clip '" + file.string() + "': " + error);
            return clip;
        });
}

}  // namespace sdk::video
