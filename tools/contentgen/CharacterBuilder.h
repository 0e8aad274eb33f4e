#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "PuppetRig.h"

namespace contentgen {

// The name a template's top object takes from its id: "be-may" gives "BeMay".
std::string objectNameOf(const std::string& id);

// One singing character from its description (content/art/chars/<id>.json), all under `out`:
//   chars/<id>.png + .json      the sheet of its poses (idle, sing, hold, miss, cheer, tired)
//   chars/<id>/<clip>.anim      33 clips: idle; sing0-7, long0-7, long-end0-7, miss0-7
//   chars/<id>/<id>.controller  the state machine the Character drives
//   chars/<id>/<id>-<mood>.controller and <mood>.anim  for each "second" mood (cheer, tired)
//   chars/<id>.prefab           Animator, Character, SpriteRenderer (root or a "Body" child)
//   icons/<id>.png, icons/<id>-losing.png   health-bar and song-list icons, 128 px
//   portraits/<id>.png + .json  the dialogue portrait: talk0, talk1, rest (the resting face last)
//   Audio/voice-<id>.wav        the dialogue blip
class CharacterBuilder {
public:
    CharacterBuilder(const Palette& palette, nlohmann::json description);
    void build(const std::filesystem::path& out) const;

    // The clip names every character has, in the controller's order.
    static std::vector<std::string> clipNames();
    static constexpr int kCellWidth = 256, kCellHeight = 300, kColumns = 8;
    static constexpr int kFootFromBottom = 12;
    // The rig drawn a little under full size so that an arm thrown sideways stays in its cell.
    static constexpr double kRigScale = 0.86;

private:
    struct Frame {
        std::string name;
        Pose pose;
    };
    std::vector<Frame> frames() const;
    void sheet(const std::filesystem::path& out) const;
    void clips(const std::filesystem::path& out) const;
    nlohmann::json controller(const std::string& idleClip) const;
    nlohmann::json prefab() const;
    void icons(const std::filesystem::path& out) const;
    void portrait(const std::filesystem::path& out) const;
    void voice(const std::filesystem::path& out) const;

    std::string path(const std::string& clip) const { return "chars/" + id_ + "/" + clip; }
    std::string frame(const std::string& name) const { return "chars/" + id_ + "/" + name; }
    std::string rootName() const { return objectNameOf(id_); }

    const Palette& palette_;
    nlohmann::json d_;
    std::string id_;
    Look look_;
    bool onChild_;
};

}  // namespace contentgen
