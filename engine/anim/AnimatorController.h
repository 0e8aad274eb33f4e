#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // in loops of the source state's clip
    bool canTransitionToSelf = true;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: the state shows nothing
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed; -1: none
    std::vector<AnimatorTransition> transitions;
};

// A state machine described in data ("<path>.controller", JSON): parameters, states each
// playing a clip at a speed (optionally times a float parameter), transitions on conditions,
// with or without exit time, from a state or from any state, and a default state.
//   { "parameters": [ {"name": "Sing0", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": "chars/bf/idle", "speedParameter": "IdleSpeed"},
//                 {"name": "Sing0", "clip": { ...inline clip... }, "speed": 1} ],
//     "transitions": [ {"from": "any", "to": "Sing0", "conditions": [{"parameter": "Sing0", "mode": "if"}]},
//                      {"from": "Sing0", "to": "Idle", "exitTime": 1} ] }
// Condition modes: "if", "ifNot" (bool and trigger), "greater", "less" (float and int),
// "equals", "notEqual" (int). A transition with "exitTime" waits for that point of the source
// state's clip. Mistakes are logged with the file and the rest is kept.
class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& data, std::string name,
                                                        const std::string& context);
    static std::shared_ptr<AnimatorController> load(const std::filesystem::path& file, std::string_view path);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int parameterIndex(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    int stateIndex(std::string_view name) const;
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    // Every clip its states play, in the order the states first use them.
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    NameIndex parameterByName_;
    std::vector<AnimatorState> states_;
    NameIndex stateByName_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = -1;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
};

}  // namespace engine
