#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace contentgen::testing {

// A decoded track: mono samples and the frame count, as a gapless decoder gives them.
struct DecodedTrack {
    int rate = 0;
    int channels = 0;
    std::size_t frames = 0;
    std::vector<float> mono;
};

// Decodes an mp3 with libmpg123 in gapless mode (encoder delay and padding trimmed).
std::optional<DecodedTrack> decodeMp3(const std::filesystem::path& file, std::string& error);

// Where notes start and how long they ring, read off the top of the spectrum (above about
// 1.2 kHz): a sung syllable or a lead note lights it up at its onset, while a muffled backing
// stays below it.
class TrackAnalysis {
public:
    explicit TrackAnalysis(const DecodedTrack& track);

    const std::vector<double>& onsets() const { return onsets_; }
    // The onset nearest to `time`, or none when there is no onset at all.
    std::optional<double> nearestOnset(double time) const;
    // How long the sound that starts at `onset` stays within 20 dB of its level just after the
    // attack.
    double heldLength(double onset) const;

    static constexpr double kHopSeconds = 44.0 / 44100.0;

private:
    std::vector<float> envelope_;
    std::vector<double> onsets_;
    double hop_ = kHopSeconds;
    double window_ = 0.0;
};

// One tile of a chart as the game reads it.
struct ChartTile {
    double startTime = 0.0;
    double length = 0.0;
    int noteId = 0;
    bool mustHitSection = false;
};

struct ChartFile {
    std::string songName;
    std::string singer;
    int numNote = 0;
    int bpm = 0;
    double endTime = 0.0;    // the last segment's end, seconds
    bool shortKeys = false;  // written with the short keys
    std::vector<ChartTile> tiles;
    std::vector<int> rowSizes;
};

// Reads a chart the way the game does: the short keys expanded in the text, then JSON.
std::optional<ChartFile> readChart(const std::filesystem::path& file, std::string& error);

// Tiles that do not match their track: a start more than `onsetTolerance` from every onset, or
// a long tile whose sound stops more than `holdTolerance` before or after the tile.
struct ChartMismatch {
    std::size_t tile;
    std::string what;
};
std::vector<ChartMismatch> checkChartAgainstTrack(const ChartFile& chart, const TrackAnalysis& track,
                                                  double onsetTolerance, double holdTolerance);

}  // namespace contentgen::testing
