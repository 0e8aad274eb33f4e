#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Difficulty.h"
#include "game/play/ChartNote.h"

namespace game {

// One song's chart at one difficulty, read once when the song's scene starts. The chart is
// found in the data folder (a copy placed there wins) or else among the built-in resources
// under "Level/". A chart that cannot be read whole keeps what was read before the failure and
// logs the failure: the song then plays with fewer tiles, or none, but it plays.
class ChartData {
public:
    // A tile of a row; fields carry the chart's own key names.
    struct Tile {
        int32_t num = 0;
        int32_t note_id = 0;  // sing direction 0..7; the lane is note_id % 4
        bool mustHitSection = false;
        float length = 0;      // seconds
        float size_y = 0;
        float start_time = 0;  // seconds of song time
        float speed = 0;       // the segment's speed, whatever the tile itself says
        std::vector<ChartNote> notes;
        std::vector<ChartNote> extra_notes;
    };
    // The tiles spawned together; the first decides when the row is due.
    using Row = std::vector<Tile>;
    struct Segment {
        int32_t start_time = 0;
        int32_t end_time = 0;
        float speed = 0;
        int32_t offset_time = 0;
        nlohmann::json segment_name;  // kept as written
        std::vector<Row> notes;
    };

    std::vector<Segment> segments;
    int32_t maxLength = 0;
    float speedOffset = 0;
    int32_t minLength = 0;
    int32_t numNote = 0;
    int32_t scoreStar1 = 0;
    int32_t scoreStar2 = 0;
    int32_t scoreStar3 = 0;
    int32_t noteCountAtFraction1 = 0;
    int32_t noteCountAtFraction2 = 0;
    int32_t noteCountAtFraction3 = 0;
    int32_t bpm = 0;
    std::string songName;
    std::string singer;
    std::string songId;

    // An empty chart: no segments, numbers 0, no texts.
    ChartData() = default;
    // Loads the chart named chartName for the song songId.
    ChartData(std::string_view songId, std::string_view chartName);

    // The song's base name with the difficulty suffix: abc-easy, abc, abc-hard.
    static std::string ChartName(std::string_view fileId, Difficulty difficulty);

private:
    void read(std::string_view songId, std::string_view chartName);
    void readFields(const nlohmann::json& root, std::string_view songId);
    void readSegments(const nlohmann::json& root);
};

}  // namespace game
