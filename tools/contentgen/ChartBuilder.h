#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "Composition.h"
#include "SongDescription.h"

namespace contentgen {

enum class Difficulty { Easy, Normal, Hard };

// Turns the sung notes into the three charts of a song. Hard has every note (and doubles some
// strong ones), normal drops the quick notes between beats, easy keeps beat notes at least
// 0.7 s apart; a note the voice holds is a long tile at every difficulty. Every tile's
// start is the exact frame where its note sounds.
class ChartBuilder {
public:
    ChartBuilder(const SongDescription& song, const Composition& composition);

    // The chart with full keys.
    nlohmann::ordered_json build(Difficulty difficulty) const;
    // The text of the file: short or full keys as the song asks, checked to expand back to the
    // same chart.
    std::string text(Difficulty difficulty) const;
    static std::string fileName(const std::string& baseName, Difficulty difficulty);

    // A note is held (a long tile) from this many seconds.
    static constexpr double kHoldSeconds = 0.45;

private:
    const SongDescription& song_;
    const Composition& composition_;
};

}  // namespace contentgen
