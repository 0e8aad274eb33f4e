#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Scenes and prefabs as data: a JSON tree of objects.
//   { "objects": [ { "name": "Stage", "active": true, "position": [0, 1, 0], "scale": [1, 1, 1],
//                    "rotation": 0, "prefab": "maps/stage-1" (optional: start from a copy),
//                    "components": [ { "type": "Character", "enabled": true, "field": value } ],
//                    "children": [ ... ] } ] }
// A prefab file may hold a single object instead. References to other objects of the same
// document are paths of names from the top ("Stage/Player"); to a prefab, {"prefab": path}.
// Bad JSON, an unknown component type, an unknown field or a bad reference is an error line
// naming the file and the object path; the rest of the document still loads.
namespace ObjectDocument {

std::vector<std::unique_ptr<GameObject>> read(std::string_view text, const std::string& file);

}  // namespace ObjectDocument
}  // namespace engine
