/*
 * Turns clip JSON into curves, sprite tracks and events, and answers which time and which frame to
 * show. Loading parses the file and passes it to the same builder that inline clips use, which
 * drops bad entries with a log message and keeps the rest. Keys and events end up sorted by time,
 * and the latest end among them gives the length when the data names none. At play time, elapsed
 * seconds become clip time, and a sprite track turns that into a frame, loading its frames on
 * first use.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

struct PropertyName {
    std::string_view name;
    std::vector<AnimatedProperty> channels;  // a vector property spreads over several curves
};

// The order of channels is the order of the values in a key, and their number sets how long a key
// must be.
const std::vector<PropertyName>& propertyNames() {
    using P = AnimatedProperty;
    static const std::vector<PropertyName> names = {
        {"position", {P::PositionX, P::PositionY, P::PositionZ}},
        {"position.x", {P::PositionX}},
        {"position.y", {P::PositionY}},
        {"position.z", {P::PositionZ}},
        {"scale", {P::ScaleX, P::ScaleY, P::ScaleZ}},
        {"scale.x", {P::ScaleX}},
        {"scale.y", {P::ScaleY}},
        {"scale.z", {P::ScaleZ}},
        {"rotation", {P::Rotation}},
        {"color", {P::ColorR, P::ColorG, P::ColorB, P::ColorA}},
        {"color.r", {P::ColorR}},
        {"color.g", {P::ColorG}},
        {"color.b", {P::ColorB}},
        {"color.a", {P::ColorA}},
        {"alpha", {P::Alpha}},
        {"active", {P::Active}},
    };
    return names;
}

// A value of the wrong type counts as missing and gives the fallback without a log message; so
// does a lookup in JSON that is not an object.
std::string stringOr(const json& object, const char* key, std::string fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

float numberOr(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// Appends one curve per channel, so a "color" entry adds four that share path and component. An
// unknown property or a lack of usable keys appends nothing.
void readCurve(const json& c, const std::string& where, std::vector<AnimationClip::Curve>& out) {
    std::string property = stringOr(c, "property");
    auto named = std::find_if(propertyNames().begin(), propertyNames().end(),
                              [&](const PropertyName& p) { return p.name == property; });
    if (named == propertyNames().end()) {
        Log::Error(where + ": unknown property '" + property + "'");
        return;
    }
    auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array() || keys->empty()) {
        Log::Error(where + ": the curve on '" + property + "' has no keys");
        return;
    }
    size_t width = named->channels.size();
    std::vector<std::vector<AnimationCurve::Key>> channels(width);
    for (const auto& k : *keys) {
        // One time plus one value per channel: a "position" key has 4 numbers, an "alpha" key 2. A
        // bad key is skipped alone.
        bool ok = k.is_array() && k.size() == width + 1;
        for (size_t i = 0; ok && i < k.size(); ++i) ok = k[i].is_number();
        if (!ok) {
            Log::Error(where + ": a key of '" + property + "' must be [time, " + std::to_string(width) +
                       (width == 1 ? " value]" : " values]"));
            continue;
        }
        float time = std::max(0.0f, k[0].get<float>());
        for (size_t i = 0; i < width; ++i) channels[i].push_back({time, k[i + 1].get<float>()});
    }
    // Channels are filled together, so if the first is empty every key was rejected.
    if (channels[0].empty()) return;
    // Flags always step. With keys [0, 0] and [0.2, 1], a straight line would pass 0.5 at 0.1 and
    // switch the object on too early; stepping waits until 0.2.
    bool stepped = property == "active" || (c.contains("step") && c["step"].is_boolean() && c["step"].get<bool>());
    for (size_t i = 0; i < width; ++i) {
        AnimationClip::Curve curve;
        curve.path = stringOr(c, "path");
        curve.component = stringOr(c, "component");
        curve.property = named->channels[i];
        curve.curve = AnimationCurve(std::move(channels[i]), stepped);
        out.push_back(std::move(curve));
    }
}

}  // namespace

// Gives the frame of the last key at or before `time`, or the first frame when `time` precedes all
// keys. The reference points into the track's cache, so it holds only until the frames are
// resolved for another target.
const std::shared_ptr<void>& AnimationClip::SpriteTrack::frameAt(float time,
                                                                 const AnimationBindings::SpriteTarget& target) const {
    static const std::shared_ptr<void> none;
    if (keys.empty()) return none;
    // Target addresses identify the drawable kind. Tracks shown in turn on two kinds reload their
    // frames at each switch.
    if (resolvedFor != &target) {
        resolved.clear();
        // A target without a loader still adds a null per key, which keeps `resolved` and `keys`
        // aligned by index.
        for (const auto& k : keys) resolved.push_back(target.load ? target.load(k.sprite) : nullptr);
        resolvedFor = &target;
    }
    // With keys at 0, 0.1 and 0.2, time 0.15 finds the key at 0.2 and steps back to index 1; time
    // 0.1 also gives index 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
    size_t index = next == keys.begin() ? 0 : size_t(next - keys.begin()) - 1;
    return resolved[index];
}

// Never returns null: data that is not an object yields an empty clip of length 0 that still has
// its name.
std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& data, std::string name, const std::string& context) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    if (!data.is_object()) {
        Log::Error(context + ": a clip must be a JSON object");
        return clip;
    }
    clip->frameRate_ = numberOr(data, "frameRate", 60);
    // Must hold before the sprites are read, as frame times are divided by it.
    if (!(clip->frameRate_ > 0)) {
        Log::Error(context + ": frameRate must be above 0; 60 is used");
        clip->frameRate_ = 60;
    }
    if (auto loop = data.find("loop"); loop != data.end() && loop->is_boolean()) clip->loop_ = loop->get<bool>();

    // Collects the latest end of curves, sprites and events for a clip without a "length".
    float end = 0;
    if (auto curves = data.find("curves"); curves != data.end() && curves->is_array()) {
        for (size_t i = 0; i < curves->size(); ++i)
            readCurve((*curves)[i], context + ", curve " + std::to_string(i), clip->curves_);
        for (const auto& c : clip->curves_) end = std::max(end, c.curve.endTime());
    }
    if (auto sprites = data.find("sprites"); sprites != data.end() && sprites->is_array()) {
        for (size_t i = 0; i < sprites->size(); ++i) {
            const json& s = (*sprites)[i];
            std::string where = context + ", sprites " + std::to_string(i);
            SpriteTrack track;
            track.path = stringOr(s, "path");
            track.component = stringOr(s, "component");
            if (auto frames = s.find("frames"); frames != s.end() && frames->is_array()) {
                // A list of frames plays one frame per 1/frameRate seconds.
                for (size_t f = 0; f < frames->size(); ++f) {
                    if (!(*frames)[f].is_string()) {
                        Log::Error(where + ": frame " + std::to_string(f) + " must be a resource path");
                        continue;
                    }
                    // Time comes from the position in the list, so a rejected entry leaves its
                    // slot to the frame before it. At 12 frames per second, frame 3 starts at
                    // 0.25.
                    track.keys.push_back({float(f) / clip->frameRate_, (*frames)[f].get<std::string>()});
                }
                // Counts the last frame's full duration: 6 frames at 12 per second end at 0.5,
                // though the last one starts at about 0.417.
                end = std::max(end, float(frames->size()) / clip->frameRate_);
            } else if (auto keys = s.find("keys"); keys != s.end() && keys->is_array()) {
                for (const auto& k : *keys) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string()) {
                        Log::Error(where + ": a sprite key must be [time, \"resource path\"]");
                        continue;
                    }
                    track.keys.push_back({std::max(0.0f, k[0].get<float>()), k[1].get<std::string>()});
                }
                // The search in frameAt() needs sorted keys; of keys with equal times, the later
                // one in the data is shown.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
                // The last key has no successor to end it, so it is given one frame's duration.
                if (!track.keys.empty()) end = std::max(end, track.keys.back().time + 1 / clip->frameRate_);
            }
            if (track.keys.empty()) {
                Log::Error(where + ": no frames");
                continue;
            }
            clip->sprites_.push_back(std::move(track));
        }
    }
    if (auto events = data.find("events"); events != data.end() && events->is_array()) {
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            AnimationEvent event;
            event.function = stringOr(e, "function");
            if (!e.is_object() || event.function.empty()) {
                Log::Error(context + ", event " + std::to_string(i) + ": an event needs a \"function\" name");
                continue;
            }
            event.time = std::max(0.0f, numberOr(e, "time", 0));
            if (auto v = e.find("int"); v != e.end() && v->is_number_integer()) event.intParameter = v->get<int>();
            event.floatParameter = numberOr(e, "float", 0);
            event.stringParameter = stringOr(e, "string");
            event.objectReference = stringOr(e, "object");
            end = std::max(end, event.time);
            clip->events_.push_back(std::move(event));
        }
        // Events at the same moment keep their order in the data.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A missing or negative length falls back to the computed end; an explicit 0 is kept.
    float length = numberOr(data, "length", -1);
    clip->length_ = length >= 0 ? length : end;
    return clip;
}

// A file that cannot be opened reads as empty text, which fails to parse, so it too is logged as
// invalid JSON and gives null.
std::shared_ptr<AnimationClip> AnimationClip::load(const std::filesystem::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    json data = json::parse(text.str(), nullptr, false);
    if (data.is_discarded()) {
        Log::Error("Animation clip '" + file.string() + "': invalid JSON");
        return nullptr;
    }
    return fromJson(data, std::string(path), "Animation clip '" + file.string() + "'");
}

float AnimationClip::timeAt(double seconds) const {
    // Also keeps a zero length away from fmod.
    if (seconds <= 0 || length_ <= 0) return 0;
    if (!loop_) return float(std::min<double>(seconds, length_));
    // For a length of 0.5, 0.7 seconds gives about 0.2, while exactly 1.0 gives 0.5.
    double wrapped = std::fmod(seconds, double(length_));
    // The very end of a loop shows the end pose, not the start of the next loop.
    if (wrapped == 0) return length_;
    return float(wrapped);
}

}  // namespace engine
