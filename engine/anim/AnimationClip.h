#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

// What a curve of a clip drives on its object. Transform values are local.
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,
    ScaleX, ScaleY, ScaleZ,
    Rotation,  // degrees about z
    ColorR, ColorG, ColorB, ColorA,
    Alpha,     // a canvas group's alpha, else the colour's
    Active,    // the object's active flag: on above 0.5
};

// A clip: curves on the transforms, colours and active flags of an object and its descendants,
// sprite frames, and events at moments of its timeline. Built from JSON, as a "<path>.anim"
// resource or inline in a controller:
//   { "length": 0.5, "frameRate": 12, "loop": false,
//     "curves": [ {"path": "", "property": "position.y", "keys": [[0, 0], [0.25, 1]]},
//                 {"path": "Glow", "property": "color", "keys": [[0, 1, 1, 1, 1], [0.5, 1, 0, 0, 1]]},
//                 {"path": "Arm", "property": "active", "keys": [[0, 0], [0.2, 1]]} ],
//     "sprites": [ {"path": "", "frames": ["chars/bf/sing0", "chars/bf/sing1"]} ],
//     "events": [ {"time": 0.25, "function": "FocusCharacter", "int": 1} ] }
// "path" names a descendant by names joined with '/' ("" is the animated object itself);
// "component" may name the drawable kind a colour, alpha or sprite curve is for. Without a
// "length" the clip lasts until its last key, frame or event.
class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string component;
        AnimatedProperty property = AnimatedProperty::PositionX;
        AnimationCurve curve;
    };
    struct SpriteKey {
        float time = 0;
        std::string sprite;  // resource path
    };
    struct SpriteTrack {
        std::string path;
        std::string component;
        std::vector<SpriteKey> keys;  // sorted by time
        // Frames resolved for the drawable kind they were last shown on.
        mutable const AnimationBindings::SpriteTarget* resolvedFor = nullptr;
        mutable std::vector<std::shared_ptr<void>> resolved;
        const std::shared_ptr<void>& frameAt(float time, const AnimationBindings::SpriteTarget& target) const;
    };

    // Problems go to the log with `context` (file and place); what can be read is kept.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& data, std::string name,
                                                   const std::string& context);
    static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, std::string_view path);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float frameRate() const { return frameRate_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    const std::vector<SpriteTrack>& spriteTracks() const { return sprites_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

    // Clip time shown after `seconds` of play: wrapped for a looping clip, else held at the end.
    float timeAt(double seconds) const;

private:
    std::string name_;
    float length_ = 0;
    float frameRate_ = 60;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<SpriteTrack> sprites_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
