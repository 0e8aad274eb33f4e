#pragma once
// A singer's state machine as the benchmarks and the steady-frame test drive it: an idle loop of
// two curves and a short sing state that the trigger "Sing0" starts from anywhere.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"

namespace bench {

inline std::shared_ptr<engine::AnimatorController> singerController(const std::string& name) {
    return engine::AnimatorController::fromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Sing0", "type": "trigger"}, {"name": "IdleSpeed", "type": "float", "default": 1}],
      "states": [
        {"name": "Idle", "speedParameter": "IdleSpeed", "clip": {"length": 0.6, "loop": true, "curves": [
          {"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, 1.05, 0.95, 1], [0.6, 1, 1, 1]]},
          {"path": "", "property": "position.y", "keys": [[0, 0], [0.3, 0.1], [0.6, 0]]}]}},
        {"name": "Sing0", "clip": {"length": 0.4, "curves": [
          {"path": "", "property": "position.x", "keys": [[0, -0.2], [0.4, 0]]}]}}],
      "transitions": [
        {"from": "any", "to": "Sing0", "conditions": [{"parameter": "Sing0", "mode": "if"}]},
        {"from": "Sing0", "to": "Idle", "exitTime": 1}]})"),
                                                 name, name);
}

}  // namespace bench
