#pragma once
#include <cstdint>

namespace game {

// One note of a chart tile. Tiles on screen point at the chart's own notes and set the two
// marks in place; ResetState clears them for a replay.
class ChartNote {
public:
    float startTime = 0;  // seconds of song time
    int32_t noteId = 0;
    float vol = 0;
    float length = 0;
    int32_t offsetTime = 0;  // extra notes only
    float subSizeY = 0;      // distance a hold travels before the note counts as passed
    bool generated = false;
    bool generatedForTest = false;

    ChartNote() = default;
    ChartNote(int32_t noteId_, float vol_, float startTime_, float length_)
        : startTime(startTime_), noteId(noteId_), vol(vol_), length(length_) {}
    ChartNote(int32_t noteId_, float vol_, float startTime_, float length_, int32_t offsetTime_)
        : ChartNote(noteId_, vol_, startTime_, length_) {
        offsetTime = offsetTime_;
    }
    ChartNote(int32_t noteId_, float vol_, float startTime_, float length_, int32_t offsetTime_, float subSizeY_)
        : ChartNote(noteId_, vol_, startTime_, length_, offsetTime_) {
        subSizeY = subSizeY_;
    }

    void ResetState() {
        generated = false;
        generatedForTest = false;
    }
};

}  // namespace game
