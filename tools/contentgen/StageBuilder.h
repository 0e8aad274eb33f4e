#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "StageProps.h"

namespace contentgen {

// The stages, from content/art/stages.json and the song list.
//   scenery(name): maps/<name>/back.png (sky and far scenery, darkened behind the lanes) and
//                  maps/<name>/floor.png, duller than the tiles and characters in front, and
//                  the moving props (StageProps)
//   stages():      maps/<song id>.prefab for every listed song and maps/default-map.prefab:
//                  MapData, the scenery, the player, the song's opponent and the companion, the
//                  opening, ending and losing pieces (StageSequences)
class StageBuilder {
public:
    StageBuilder(const Palette& palette, nlohmann::json description);
    void scenery(const std::string& name, const std::filesystem::path& out) const;
    void stages(const std::filesystem::path& songsDir, const std::filesystem::path& out) const;

    static constexpr int kBackWidth = 1280, kBackHeight = 960, kFloorHeight = 360;

private:
    enum class Opening { None, Conversation, Entrance };
    nlohmann::json stage(const std::string& id, const std::string& scenery, const std::string& opponent,
                         const std::string& companion, Opening opening, const std::filesystem::path& out) const;
    // `root` is the box's path in its document ("Stage/OpeningDialogue"); `boxY` the box's
    // height above the screen's foot in canvas units.
    nlohmann::json dialogueBox(const std::string& id, const std::string& opponent, bool multi, const std::string& root,
                               const std::string& fileName, double boxY = 400) const;
    void far(cairo_t* cr, const std::string& motif, const Rgb& tint) const;
    void near(cairo_t* cr, const std::string& motif, const Rgb& tint) const;
    void floor(cairo_t* cr, const std::string& kind, const Rgb& colour) const;
    Rgb dull(const Rgb& c) const;
    StageProps props() const;

    const Palette& palette_;
    nlohmann::json d_;
};

}  // namespace contentgen
