#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen {

// A note skin from its description (content/art/notes/<id>.json), under `out`:
//   notes/<id>.png + .json  the sheet: head0-3 and ophead0-3 (the player's and the opponent's
//                           tile heads), body0-3, hold0-3 (a held body, brighter), tail0-3,
//                           opbody0-3, optail0-3, key<lane>-press0, -press1, -rest (the hit
//                           line's keys, the resting look last) and spark (the touch effect)
//   notes/<id>.prefab       NoteThemeData with its hit line and the two tile templates
//   notes/<id>/ShortBox, LongBox, HitLine (.prefab)  the templates themselves (BoxBase with
//                           every lane's sprites for both sides; the lane keys)
// Lanes 0-3 are left, down, up, right; an arrow skin points its heads that way.
class NoteSkinBuilder {
public:
    NoteSkinBuilder(const Palette& palette, nlohmann::json description);
    void build(const std::filesystem::path& out) const;

    static constexpr int kCell = 128;
    static constexpr double kLaneSpacing = 1.6;  // world units between lane centres, as the lanes

private:
    void head(cairo_t* cr, int lane, bool opponent, double glow) const;
    void key(cairo_t* cr, int lane, int frame) const;
    nlohmann::json prefab() const;
    void templates(const std::filesystem::path& out) const;

    const Palette& palette_;
    nlohmann::json d_;
    std::string id_;
    std::string shape_;
};

}  // namespace contentgen
