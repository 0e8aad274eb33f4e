/*
 * Builds a state machine from JSON, turning the names in the data into indices that the animator
 * can use without further lookups. Parameters are read first, then states, then transitions,
 * because each part refers to names from the parts before it. A faulty parameter, state or
 * transition is logged and left out, so an index is a place in the lists that were kept and not in
 * the JSON arrays. Text that does not parse gives null from load(), while fromJson() returns a
 * controller in every case, if need be an empty one.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give an empty string, so callers test only
// for empty.
std::string stringOr(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<AnimatorParameterType> parseType(std::string_view text) {
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> parseMode(std::string_view text) {
    if (text == "if") return AnimatorConditionMode::If;
    if (text == "ifNot") return AnimatorConditionMode::IfNot;
    if (text == "greater") return AnimatorConditionMode::Greater;
    if (text == "less") return AnimatorConditionMode::Less;
    if (text == "equals") return AnimatorConditionMode::Equals;
    if (text == "notEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

// Keeps a condition on the field its parameter type really uses: the animator tests a bool for the
// if modes, the int for the equality modes, and the float or int for greater and less. Equality on
// a float is refused.
bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot: return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less: return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual: return type == T::Int;
    }
    return false;
}

}  // namespace

// The map's transparent hash lets a string_view be looked up without building a string. Empty
// names are never stored, so an empty name gives -1 like an unknown one.
int AnimatorController::parameterIndex(std::string_view name) const {
    auto it = parameterByName_.find(name);
    return it == parameterByName_.end() ? -1 : it->second;
}

int AnimatorController::stateIndex(std::string_view name) const {
    auto it = stateByName_.find(name);
    return it == stateByName_.end() ? -1 : it->second;
}

// The context begins every message, so it should tell the reader which data is meant. The name
// becomes the controller's own and the prefix of the names of its inline clips.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& data, std::string name,
                                                                 const std::string& context) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    if (!data.is_object()) {
        Log::Error(context + ": a controller must be a JSON object");
        return c;
    }

    if (auto params = data.find("parameters"); params != data.end() && params->is_array()) {
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            std::string where = context + ", parameter " + std::to_string(i);
            AnimatorControllerParameter param;
            param.name = p.is_object() ? stringOr(p, "name") : std::string();
            auto type = p.is_object() ? parseType(stringOr(p, "type")) : std::nullopt;
            if (param.name.empty() || !type) {
                Log::Error(where + ": a parameter needs a name and a type (float, int, bool or trigger)");
                continue;
            }
            if (c->parameterByName_.count(param.name)) {
                Log::Error(where + ": the parameter '" + param.name + "' is declared twice");
                continue;
            }
            param.type = *type;
            if (auto d = p.find("default"); d != p.end()) {
                // A number fills both defaults, cutting off the fraction for the int: 2.7 is kept
                // as 2.7 and 2. A bool or trigger takes its default only from true or false, so a
                // 1 leaves it false. A trigger with a default of true starts out set.
                if (d->is_number()) {
                    param.defaultFloat = d->get<float>();
                    param.defaultInt = d->is_number_integer() ? d->get<int>() : int(param.defaultFloat);
                } else if (d->is_boolean()) {
                    param.defaultBool = d->get<bool>();
                }
            }
            // The index is the list's size before the push, and the name must be copied into the
            // map before the parameter is moved from.
            c->parameterByName_.emplace(param.name, int(c->parameters_.size()));
            c->parameters_.push_back(std::move(param));
        }
    }

    if (auto states = data.find("states"); states != data.end() && states->is_array()) {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string stateName = s.is_object() ? stringOr(s, "name") : std::string();
            std::string where = context + ", state " + (stateName.empty() ? std::to_string(i) : "'" + stateName + "'");
            if (stateName.empty() || c->stateByName_.count(stateName)) {
                Log::Error(where + ": a state needs a name of its own");
                continue;
            }
            AnimatorState state;
            state.name = stateName;
            if (auto speed = s.find("speed"); speed != s.end() && speed->is_number()) state.speed = speed->get<float>();
            // Only float parameters are accepted because the animator multiplies by the float
            // field. On a mistake the state is kept and plays at its own speed.
            if (std::string param = stringOr(s, "speedParameter"); !param.empty()) {
                int index = c->parameterIndex(param);
                if (index < 0 || c->parameters_[size_t(index)].type != AnimatorParameterType::Float)
                    Log::Error(where + ": the speed parameter '" + param + "' is not a float parameter");
                else
                    state.speedParameter = index;
            }
            std::shared_ptr<AnimationClip> clip;
            if (auto ref = s.find("clip"); ref != s.end()) {
                if (ref->is_string()) {
                    registerAnimationAssetLoaders();
                    clip = Resources::Load<AnimationClip>(ref->get<std::string>());
                    if (!clip) Log::Error(where + ": the clip '" + ref->get<std::string>() + "' was not found");
                } else if (ref->is_object()) {
                    clip = AnimationClip::fromJson(*ref, c->name_ + "/" + stateName, where);
                } else if (!ref->is_null()) {
                    Log::Error(where + ": \"clip\" must be a resource path or a clip");
                }
            }
            if (clip) {
                // States that were handed the same clip object share one entry. When it is not
                // found, the distance to the end is the index the clip is about to get; it is
                // taken before the push, which may invalidate the iterator.
                auto known = std::find(c->clips_.begin(), c->clips_.end(), clip);
                state.clip = int(known - c->clips_.begin());
                if (known == c->clips_.end()) c->clips_.push_back(clip);
            }
            c->stateByName_.emplace(state.name, int(c->states_.size()));
            c->states_.push_back(std::move(state));
        }
    }
    if (c->states_.empty()) Log::Warning(context + ": the controller has no states");

    if (auto transitions = data.find("transitions"); transitions != data.end() && transitions->is_array()) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            const json& t = (*transitions)[i];
            std::string where = context + ", transition " + std::to_string(i);
            if (!t.is_object()) {
                Log::Error(where + ": a transition must be an object");
                continue;
            }
            std::string from = stringOr(t, "from");
            std::string to = stringOr(t, "to");
            // The word "any" is reserved as a source, so a state of that name could be entered but
            // could not have transitions of its own.
            bool fromAny = from == "any";
            int source = fromAny ? -1 : c->stateIndex(from);
            AnimatorTransition transition;
            transition.destination = c->stateIndex(to);
            if ((!fromAny && source < 0) || transition.destination < 0) {
                Log::Error(where + ": unknown state in '" + from + "' -> '" + to + "'");
                continue;
            }
            if (auto exit = t.find("exitTime"); exit != t.end() && exit->is_number()) {
                transition.hasExitTime = true;
                // Negative values become 0, which the animator treats as open at once. Such a
                // transition still counts as having an exit time, so it is accepted below without
                // conditions.
                transition.exitTime = std::max(0.0f, exit->get<float>());
            }
            if (auto self = t.find("canTransitionToSelf"); self != t.end() && self->is_boolean())
                transition.canTransitionToSelf = self->get<bool>();
            bool usable = true;
            if (auto conditions = t.find("conditions"); conditions != t.end() && conditions->is_array()) {
                for (const auto& k : *conditions) {
                    std::string param = k.is_object() ? stringOr(k, "parameter") : std::string();
                    int index = c->parameterIndex(param);
                    auto mode = k.is_object() ? parseMode(stringOr(k, "mode")) : std::nullopt;
                    // The order of the tests matters: the index and the mode must be known good
                    // before the last one uses them.
                    if (index < 0 || !mode || !modeFits(*mode, c->parameters_[size_t(index)].type)) {
                        Log::Error(where + ": the condition on '" + param + "' names no parameter or a mode that does not fit it");
                        // The whole transition is dropped, since without this condition it would
                        // fire more readily than the data says. The loop goes on so that further
                        // bad conditions are logged too.
                        usable = false;
                        continue;
                    }
                    AnimatorCondition condition;
                    condition.parameter = index;
                    condition.mode = *mode;
                    // Without a number the threshold stays 0, so "greater" then means above zero.
                    if (auto v = k.find("value"); v != k.end() && v->is_number()) condition.threshold = v->get<float>();
                    transition.conditions.push_back(condition);
                }
            }
            if (!usable) continue;
            if (!transition.hasExitTime && transition.conditions.empty()) {
                // It would fire on every frame; a state machine never wants that.
                Log::Error(where + ": a transition needs an exit time or a condition");
                continue;
            }
            // Appending keeps the order of the data, and that order decides which transition wins
            // when several are ready in the same step.
            if (fromAny) c->anyState_.push_back(std::move(transition));
            else c->states_[size_t(source)].transitions.push_back(std::move(transition));
        }
    }

    std::string def = stringOr(data, "defaultState");
    // With no name given the first state is the default. An unknown name gives -1 and falls back
    // to the first state below. The value stays -1 only when there are no states, a case in which
    // the animator's step does nothing.
    c->defaultState_ = def.empty() ? (c->states_.empty() ? -1 : 0) : c->stateIndex(def);
    if (c->defaultState_ < 0 && !c->states_.empty()) {
        Log::Error(context + ": the default state '" + def + "' does not exist; the first state is used");
        c->defaultState_ = 0;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::filesystem::path& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw. A
    // file that cannot be opened leaves the text empty, which is not valid JSON either, so it ends
    // in the same message and null.
    json data = json::parse(text.str(), nullptr, false);
    if (data.is_discarded()) {
        Log::Error("Animator controller '" + file.string() + "': invalid JSON");
        return nullptr;
    }
    return fromJson(data, std::string(path), "Animator controller '" + file.string() + "'");
}

}  // namespace engine
