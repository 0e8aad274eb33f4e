#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen {

// The moving decorations of a scenery (its "props" and "cue" in content/art/stages.json): the
// drawn pieces on one sheet, the two small state machines they play, and the stage objects
// that carry their motion, beat effects and the timed cue.
//   sheet:   maps/<scenery>/props.png and .json (one frame per prop and a "spark" for bursts)
//   beat:    maps/<scenery>/beat.controller (trigger "Beat": a flash, back to the dim rest)
//   show:    maps/<scenery>/show.controller (trigger "Show": the piece pops up and sets off
//            its "Burst" child)
class StageProps {
public:
    using Dull = std::function<Rgb(const Rgb&)>;
    StageProps(const Palette& palette, Dull dull) : palette_(palette), dull_(std::move(dull)) {}

    void draw(const std::string& scenery, const nlohmann::json& description, const std::filesystem::path& out) const;

    // The decoration objects for a stage whose root is `root`; each beat receiver's path is
    // added to `beatObjects`.
    nlohmann::json objects(const std::string& scenery, const nlohmann::json& description, const std::string& root,
                           nlohmann::json& beatObjects) const;
    // The object "Cue" under the root with its TimeMusicTrigger and actions; null without a cue.
    nlohmann::json cue(const nlohmann::json& description, const std::string& root) const;

private:
    void piece(cairo_t* cr, const std::string& kind, const Rgb& colour, double w, double h) const;

    const Palette& palette_;
    Dull dull_;
};

}  // namespace contentgen
