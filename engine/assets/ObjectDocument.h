#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

// A document's text parsed, or why it could not be: the slow half of reading it, safe on any
// thread. Objects and components are made from it on the main thread.
struct Parsed {
    nlohmann::json doc;
    std::string error;  // the line read() logs instead of making objects
};
Parsed parse(std::string_view text, const std::string& file);
std::shared_ptr<Parsed> parseFile(const std::filesystem::path& file);
std::vector<std::unique_ptr<GameObject>> read(const Parsed& parsed, const std::string& file);

// Scenes (.scene) and prefabs (.prefab) decode into a Parsed, so a background load parses them
// on the loading thread.
void registerDocumentDecoder();

}  // namespace ObjectDocument
}  // namespace engine
