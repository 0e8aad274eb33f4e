/*
 * Measures when sounds start and how long they last in an mp3, and checks a chart's tiles against
 * that. decodeMp3 gives mono samples, from which the TrackAnalysis constructor builds a level
 * envelope of the high frequencies and a sorted list of onsets; nearestOnset and heldLength then
 * answer from those two. readChart turns a chart file into a flat list of tiles, and
 * checkChartAgainstTrack brings both sides together. The functions that read files report failure
 * with an empty optional and a text in error.
 */
#include "TrackAnalysis.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

namespace contentgen::testing {

std::optional<DecodedTrack> decodeMp3(const std::filesystem::path& file, std::string& error) {
    // A function-local static, so the library is initialised once, on the first call, even with
    // several threads.
    static const int initialised = mpg123_init();
    (void)initialised;
    int status = MPG123_OK;
    // The deleter frees the handle on the early returns below as well.
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &status), mpg123_delete);
    if (!handle) {
        error = "mpg123_new failed";
        return std::nullopt;
    }
    mpg123_handle* h = handle.get();
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open(h, file.c_str()) != MPG123_OK) {
        error = "cannot open " + file.string() + ": " + mpg123_strerror(h);
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32) {
        error = "no float format for " + file.string();
        return std::nullopt;
    }
    // The decoder is held to the rate and channel count just read, because the samples are split
    // up below with a single channel count for the whole track.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
    DecodedTrack track;
    track.rate = static_cast<int>(rate);
    track.channels = channels;
    std::vector<float> interleaved;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int r = mpg123_read(h, buffer.data(), buffer.size(), &done);
        const auto* samples = reinterpret_cast<const float*>(buffer.data());
        // Samples are stored before the status is looked at, since the read that reports the end
        // can still bring data.
        interleaved.insert(interleaved.end(), samples, samples + done / sizeof(float));
        if (r == MPG123_DONE) break;
        // MPG123_NEW_FORMAT announces the output format and is no error, so the loop reads on.
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            error = "decoding " + file.string() + ": " + mpg123_strerror(h);
            return std::nullopt;
        }
    }
    track.frames = interleaved.size() / static_cast<std::size_t>(channels);
    track.mono.resize(track.frames);
    for (std::size_t f = 0; f < track.frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        // The mean and not the sum, so the mono level stays within the range of the channels: 0.5
        // and -0.1 give 0.2.
        track.mono[f] = sum / static_cast<float>(channels);
    }
    return track;
}

namespace {
// Second-order highpass (RBJ), enough to keep bass, kick and a muffled backing out of the way.
std::vector<float> highpass(const std::vector<float>& in, double hz, double rate) {
    const double w = 2.0 * 3.14159265358979 * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071);
    // The coefficients are divided by a0 up front, so the recurrence below needs no division. b0 +
    // b1 + b2 is zero, which removes a constant offset entirely.
    const double a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = (1 + c) / 2 / a0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<float> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double y = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be moved first; setting x1 before x2 would lose the previous
        // sample.
        x2 = x1;
        x1 = in[i];
        y2 = y1;
        y1 = y;
        out[i] = static_cast<float>(y);
    }
    return out;
}
}  // namespace

TrackAnalysis::TrackAnalysis(const DecodedTrack& track) {
    const std::vector<float> top = highpass(track.mono, 1200.0, track.rate);
    // The step is fixed in samples, not in time. At 44100 Hz it is 0.998 ms, so the counts of
    // steps below can be read as milliseconds; at 48000 Hz it is 0.917 ms. Windows overlap by
    // half.
    constexpr std::size_t kHop = 44, kWindow = 88;
    hop_ = static_cast<double>(kHop) / track.rate;
    window_ = static_cast<double>(kWindow) / track.rate;
    // Only full windows are measured: 176 samples give windows at 0, 44 and 88, and fewer than 88
    // samples leave the envelope empty.
    for (std::size_t at = 0; at + kWindow <= top.size(); at += kHop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + kWindow; ++i) sum += static_cast<double>(top[i]) * top[i];
        envelope_.push_back(static_cast<float>(std::sqrt(sum / kWindow)));
    }
    const float loudest = envelope_.empty() ? 0.0f : *std::max_element(envelope_.begin(), envelope_.end());
    // Peaks more than 40 dB below the loudest level are ignored, so noise in near silence makes no
    // onsets.
    const float floor = loudest * 0.01f;
    // An onset: the level crosses a quarter of the peak that follows within 40 ms, after at
    // least 15 ms below a tenth of it.
    constexpr std::size_t kAhead = 40, kQuiet = 15, kRefractory = 30;
    std::size_t last = 0;
    bool any = false;
    // Starting at 16 keeps k - kQuiet from going below zero. The end test adds to k because
    // subtracting from a small unsigned size would wrap around.
    for (std::size_t k = kQuiet + 1; k + kAhead < envelope_.size(); ++k) {
        if (any && k - last < kRefractory) continue;
        const float peak = *std::max_element(envelope_.begin() + static_cast<std::ptrdiff_t>(k),
                                             envelope_.begin() + static_cast<std::ptrdiff_t>(k + kAhead));
        if (peak < floor) continue;
        const float threshold = 0.25f * peak;
        // Only the step that rises through the threshold counts. With a peak of 0.8 the threshold
        // is 0.2, so a move from 0.15 to 0.25 passes.
        if (envelope_[k] < threshold || envelope_[k - 1] >= threshold) continue;
        const float quietest = *std::min_element(envelope_.begin() + static_cast<std::ptrdiff_t>(k - kQuiet),
                                                 envelope_.begin() + static_cast<std::ptrdiff_t>(k));
        // The minimum is compared, so a single value low enough among the 15 before k will do:
        // below 0.08 for a peak of 0.8.
        if (quietest > 0.1f * peak) continue;
        // The time is the middle of the window, and heldLength undoes this same formula. As k
        // grows, onsets_ comes out sorted, which nearestOnset needs for its binary search.
        onsets_.push_back(static_cast<double>(k) * hop_ + window_ / 2.0);
        last = k;
        any = true;
    }
}

std::optional<double> TrackAnalysis::nearestOnset(double time) const {
    if (onsets_.empty()) return std::nullopt;
    auto it = std::lower_bound(onsets_.begin(), onsets_.end(), time);
    double best = it == onsets_.end() ? onsets_.back() : *it;
    // lower_bound gives the first onset not before time, so the one before it may be closer: with
    // onsets at 1.0 and 2.0, time 1.4 picks 1.0. A tie goes to the later one.
    if (it != onsets_.begin() && std::fabs(*(it - 1) - time) < std::fabs(best - time)) best = *(it - 1);
    return best;
}

double TrackAnalysis::heldLength(double onset) const {
    // Turns the time back into an envelope index. The clamp matters because a negative value
    // cannot be cast to an unsigned type.
    const auto start = static_cast<std::size_t>(std::max(0.0, (onset - window_ / 2.0) / hop_));
    if (start >= envelope_.size()) return 0.0;
    // The level of the vowel, after the consonant's burst has died down.
    const std::size_t refStart = std::min(envelope_.size() - 1, start + 25);
    const std::size_t refEnd = std::min(envelope_.size(), start + 100);
    // The range holds at least one value, since start lies inside the envelope and refStart is
    // capped at its last index.
    const float reference = *std::max_element(envelope_.begin() + static_cast<std::ptrdiff_t>(refStart),
                                              envelope_.begin() + static_cast<std::ptrdiff_t>(refEnd));
    constexpr std::size_t kStay = 5;
    // The search begins 30 steps in, past the attack, and wants 5 low values in a row, so a brief
    // dip does not end the sound. Starting at step 1000 with the low run at 1500, the result at
    // 44100 Hz is 500 steps, or 0.499 s.
    for (std::size_t k = start + 30; k + kStay < envelope_.size(); ++k) {
        bool below = true;
        for (std::size_t j = k; j < k + kStay && below; ++j) below = envelope_[j] < 0.1f * reference;
        if (below) return static_cast<double>(k) * hop_ + window_ / 2.0 - onset;
    }
    // The sound did not die down before the track ended, so it is taken to last until there.
    return static_cast<double>(envelope_.size()) * hop_ - onset;
}

std::optional<ChartFile> readChart(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::pair<const char*, const char*> kShort[] = {
        {"a1", "singer"},         {"b1", "start_time"}, {"c1", "min_length"}, {"d1", "max_length"}, {"e1", "num_note"},
        {"f1", "mustHitSection"}, {"g1", "track_1"},    {"h1", "note_id"},    {"i1", "sub_size_y"}, {"k1", "size_y"},
        {"l1", "extra_notes"},    {"n1", "length"},     {"o1", "notes"},      {"p1", "num"}};
    ChartFile chart;
    // This must be read before the expansion below, which replaces g1.
    chart.shortKeys = text.find("\"g1\"") != std::string::npos;
    for (const auto& [from, to] : kShort) {
        const std::string f = from, t = to;
        // The replacement works on the raw text, so it also reaches values, not just keys. The
        // search goes on behind the inserted text.
        for (std::size_t at = text.find(f); at != std::string::npos; at = text.find(f, at + t.size()))
            text.replace(at, f.size(), t);
    }
    try {
        const auto root = nlohmann::json::parse(text);
        chart.songName = root.value("songName", "");
        chart.singer = root.value("singer", "");
        // Read as a double and then truncated, so 128 and 128.0 are both accepted.
        chart.numNote = static_cast<int>(root.value("num_note", 0.0));
        chart.bpm = static_cast<int>(root.value("bpm", 0.0));
        for (const auto& segment : root.at("track_1")) {
            // Milliseconds here, while a tile's start_time is kept unscaled. Each segment
            // overwrites the value, so the last one stays.
            chart.endTime = segment.at("end_time").get<double>() / 1000.0;
            for (const auto& row : segment.at("notes")) {
                chart.rowSizes.push_back(static_cast<int>(row.size()));
                for (const auto& tile : row) {
                    ChartTile t;
                    t.startTime = tile.at("start_time").get<double>();
                    t.length = tile.value("length", 0.0);
                    t.noteId = tile.value("note_id", 0);
                    t.mustHitSection = tile.value("mustHitSection", false);
                    // The throw lands in the catch below, like a parse error or a missing key, and
                    // the whole chart is rejected.
                    if (tile.at("notes").empty()) throw std::runtime_error("a tile without notes");
                    chart.tiles.push_back(t);
                }
            }
        }
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    return chart;
}

std::vector<ChartMismatch> checkChartAgainstTrack(const ChartFile& chart, const TrackAnalysis& track,
                                                  double onsetTolerance, double holdTolerance) {
    std::vector<ChartMismatch> mismatches;
    // The walk goes over the tiles, so an onset without a tile is not reported. A tile gives one
    // mismatch at most.
    for (std::size_t i = 0; i < chart.tiles.size(); ++i) {
        const ChartTile& tile = chart.tiles[i];
        const auto onset = track.nearestOnset(tile.startTime);
        if (!onset || std::fabs(*onset - tile.startTime) > onsetTolerance) {
            mismatches.push_back({i, "tile at " + std::to_string(tile.startTime) + " s has no onset within " +
                                         std::to_string(onsetTolerance * 1000.0) + " ms (nearest " +
                                         (onset ? std::to_string(*onset) : std::string("none")) + ")"});
            // Without a matching onset there is nothing to measure a length from.
            continue;
        }
        if (tile.length > 0.0) {
            // The length is measured from the onset found, not from the tile's start, so a small
            // timing offset is not counted twice.
            const double held = track.heldLength(*onset);
            if (std::fabs(held - tile.length) > holdTolerance) {
                mismatches.push_back({i, "long tile at " + std::to_string(tile.startTime) + " s lasts " +
                                             std::to_string(tile.length) + " s, its sound " + std::to_string(held) +
                                             " s"});
            }
        }
    }
    return mismatches;
}

}  // namespace contentgen::testing
