/*
 * Turns JSON text into detached object trees in two halves: parsing, which makes no objects, and
 * reading, which walks the parsed document with a Reader. For each entry the Reader makes or
 * clones an object, places it, records its path, adds its components and then descends into its
 * children. References to other objects are put aside during the walk, since their target may come
 * later, and are assigned once the whole document has been read. Problems are logged and the walk
 * goes on, so a result may be partial.
 */
#include "engine/assets/ObjectDocument.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine::ObjectDocument {
namespace {

using nlohmann::json;

// No scene or prefab comes near this; a damaged file nested deeper would run the reader (and
// every walk of the tree after it) out of stack.
constexpr int kMaxDepth = 128;

// A reference waiting for the end of the document: the path to look up, the call that stores the
// object found, and the text that opens the error line if there is none.
struct Deferred {
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string context;
};

// Serves one document, so that paths and references span its top objects. The hooks capture this,
// so a copied or moved Reader would still write into the first one. The recorded pointers do not
// own anything: the trees returned by object() must be alive when resolve() runs.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {
        hooks_.deferObject = [this](std::string path, std::function<void(GameObject*)> assign, std::string context) {
            deferred_.push_back({std::move(path), std::move(assign), std::move(context)});
        };
        // Yields the template's own root, not a copy, or null when the prefab does not load.
        hooks_.prefab = [this](std::string_view path) -> GameObject* {
            auto prefab = Resources::Load<Prefab>(path);
            if (!prefab) return nullptr;
            // The field keeps a weak handle to the template's object; its object keeps the template.
            if (reading_) reading_->keepAsset(prefab);
            return prefab->root();
        };
    }

    // Makes one object with everything below it, or returns null for an entry that must be left
    // out. Paths grow on the way down: "Player" below "Stage" is "Stage/Player", while a top
    // object has an empty parent path and is known by its name alone.
    std::unique_ptr<GameObject> object(const json& j, const std::string& parentPath) {
        // contains() is false for anything but a JSON object, so this may run before the check
        // below, and a malformed entry is reported under the fallback name.
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (!j.is_object()) {
            error(path, "an object must be a JSON object");
            return nullptr;
        }
        // Top objects arrive with a depth of 0, so 128 levels are read and an object on the 129th
        // is left out with all it holds.
        if (depth_ >= kMaxDepth) {
            error(parentPath, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels are left out");
            return nullptr;
        }
        // Lowers the count again on whichever way the function is left, so siblings start from the
        // same depth.
        struct Level {
            int& depth;
            explicit Level(int& d) : depth(d) { ++depth; }
            ~Level() { --depth; }
        } level(depth_);
        std::unique_ptr<GameObject> go;
        if (auto it = j.find("prefab"); it != j.end()) {
            if (auto prefab = it->is_string() ? Resources::Load<Prefab>(it->get<std::string>()) : nullptr) {
                // A copy, because the template is shared through the cache. The prefab's document
                // was read by a Reader of its own, so its depth and paths do not mix with these.
                go = GameObject::CloneDetached(*prefab->root());
                // The path so far was built on the fallback name. With a template called "Enemy"
                // below "Stage", "Stage/GameObject" becomes "Stage/Enemy". A name given in the
                // entry wins over the template's.
                if (!j.contains("name")) {
                    name = go->name();
                    path = parentPath.empty() ? name : parentPath + "/" + name;
                }
            } else {
                error(path, "prefab " + it->dump() + " not found");
            }
        }
        // A prefab that was not found still gives an empty object, so the entry's own placement,
        // components and children are kept.
        if (!go) go = std::make_unique<GameObject>(name);
        go->setName(name);
        readPlacement(j, *go, path);
        // Comes before the children are read, so an object cloned from the prefab wins over a
        // child of the same path listed in this document.
        registerTree(*go, path);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) error(path, "\"components\" must be a list");
            else
                for (const auto& c : *it) component(c, *go, path);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) error(path, "\"children\" must be a list");
            else
                for (const auto& child : *it)
                    if (auto made = object(child, path)) go->addChild(std::move(made));
        }
        return go;
    }

    // Call once, after the last top object is read; a reference may then point forward or into
    // another top tree. Where the target is missing, assign is not called.
    void resolve() {
        for (auto& d : deferred_) {
            auto it = paths_.find(d.path);
            if (it == paths_.end()) Log::Error(d.context + ": no object at '" + d.path + "' in this file");
            else d.assign(it->second);
        }
        deferred_.clear();
    }

    void error(const std::string& objectPath, const std::string& message) const {
        Log::Error(file_ + ": object '" + objectPath + "': " + message);
    }

private:
    // Absent keys change nothing, so a clone keeps its template's placement except where the entry
    // overrides it. The vectors and the rotation start from the current value for the same reason.
    void readPlacement(const json& j, GameObject& go, const std::string& path) {
        FieldReader r(file_, path, "", &hooks_);
        if (auto it = j.find("active"); it != j.end()) {
            bool active = true;
            FieldCodec<bool>::read(*it, active, r.at("active"));
            go.SetActive(active);
        }
        if (auto it = j.find("position"); it != j.end()) {
            Vector3 p = go.transform().localPosition();
            FieldCodec<Vector3>::read(*it, p, r.at("position"));
            go.transform().setLocalPosition(p);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            Vector3 s = go.transform().localScale();
            FieldCodec<Vector3>::read(*it, s, r.at("scale"));
            go.transform().setLocalScale(s);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            float rotation = go.transform().localRotation();
            FieldCodec<float>::read(*it, rotation, r.at("rotation"));
            go.transform().setLocalRotation(rotation);
        }
    }

    void component(const json& j, GameObject& go, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            error(path, "a component needs a \"type\"");
            return;
        }
        std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::find(typeName);
        if (!type) {
            error(path, "unknown component type '" + typeName + "'");
            return;
        }
        Component* c = go.AddComponent(*type);
        if (!c) return;
        // Tells the prefab hook which object has to keep a template alive while the fields below
        // are read.
        reading_ = &go;
        FieldReader r(file_, path, typeName, &hooks_);
        // This json type keeps its keys sorted, so fields are applied in key order, not in the
        // order the file lists them.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::read(it.value(), enabled, r.at("enabled"));
                c->setEnabled(enabled);
                continue;
            }
            const FieldInfo* field = nullptr;
            // The scan runs to the end, so of two fields with the same name the later one is used.
            for (const auto& f : type->fields)
                if (f.name == key) field = &f;
            if (!field) {
                r.at("").error("no field '" + key + "'");
                continue;
            }
            field->read(*c, it.value(), r);
        }
    }

    // A new object records only itself, a clone its whole tree: with "Stage/Enemy" and a child
    // "Gun", "Stage/Enemy/Gun" can be referred to as well.
    void registerTree(GameObject& go, const std::string& path) {
        paths_.emplace(path, &go);  // the first object of a path wins
        for (size_t i = 0; i < go.childCount(); ++i) {
            GameObject* child = go.child(i);
            registerTree(*child, path + "/" + child->name());
        }
    }

    std::string file_;
    FieldReader::Hooks hooks_;
    std::vector<Deferred> deferred_;
    std::unordered_map<std::string, GameObject*> paths_;
    int depth_ = 0;
    // The object whose component's fields are being read.
    GameObject* reading_ = nullptr;
};

}  // namespace

// Does not log: the failure travels in the result, and read() reports it on the thread that makes
// the objects.
Parsed parse(std::string_view text, const std::string& file) {
    Parsed parsed;
    try {
        parsed.doc = json::parse(text);
    } catch (const std::exception& e) {
        parsed.doc = nullptr;
        parsed.error = file + ": invalid JSON: " + e.what();
    }
    return parsed;
}

std::shared_ptr<Parsed> parseFile(const std::filesystem::path& file) {
    // An unreadable file reads as empty text, which is reported as the invalid JSON it is.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<Parsed>(parse(text.str(), file.string()));
}

// The kind Parsed is also what marks a file as a document, whose texts are searched for further
// files to prepare.
void registerDocumentDecoder() { Resources::RegisterDecoder<Parsed>({"scene", "prefab"}, parseFile); }

std::vector<std::unique_ptr<GameObject>> read(std::string_view text, const std::string& file) {
    return read(parse(text, file), file);
}

// Accepts three shapes: a list under "objects", one object under "root", or the object itself at
// the top. The caller owns the returned trees.
std::vector<std::unique_ptr<GameObject>> read(const Parsed& parsed, const std::string& file) {
    std::vector<std::unique_ptr<GameObject>> out;
    if (!parsed.error.empty()) {
        Log::Error(parsed.error);
        return out;
    }
    const json& doc = parsed.doc;
    Reader reader(file);
    if (doc.is_object() && doc.contains("objects")) {
        if (!doc["objects"].is_array()) {
            Log::Error(file + ": \"objects\" must be a list");
            return out;
        }
        for (const auto& j : doc["objects"])
            if (auto go = reader.object(j, "")) out.push_back(std::move(go));
    } else if (doc.is_object()) {
        if (auto go = reader.object(doc.contains("root") ? doc["root"] : doc, "")) out.push_back(std::move(go));
    } else {
        Log::Error(file + ": expected an object tree");
    }
    // Moving the owning pointers into out did not move the objects, so the recorded addresses
    // still hold here.
    reader.resolve();
    return out;
}

}  // namespace engine::ObjectDocument
