/*
 * Builds the JSON chart of one song at one difficulty and writes it as text. The notes to keep are
 * chosen first, then grouped into rows of tiles, and the rows are dealt out to segments by one
 * cursor that only moves forward, so the composition's notes must already be in time order.
 * Serialising calls the builder, shortens the keys if the song wants that, and parses the result
 * back before handing it out. Song and composition are held by reference and must outlive the
 * builder.
 */
#include "ChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "StereoBuffer.h"

namespace contentgen {

namespace {
using nlohmann::ordered_json;

// The short forms, in the order the game expands them.
const std::pair<const char*, const char*> kShortKeys[] = {
    {"a1", "singer"},         {"b1", "start_time"}, {"c1", "min_length"}, {"d1", "max_length"}, {"e1", "num_note"},
    {"f1", "mustHitSection"}, {"g1", "track_1"},    {"h1", "note_id"},    {"i1", "sub_size_y"}, {"k1", "size_y"},
    {"l1", "extra_notes"},    {"n1", "length"},     {"o1", "notes"},      {"p1", "num"},
};

// Rounds to a microsecond, which keeps the numbers in the file short: 0.1234567 becomes 0.123457.
double rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }
double seconds(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }
// Segment borders are whole milliseconds while tile starts keep microseconds, so a tile on a
// border may differ from it by up to half a millisecond.
std::int64_t milliseconds(std::size_t frame) {
    return static_cast<std::int64_t>(std::llround(seconds(frame) * 1000.0));
}

// Walks the tree recursively and renames object keys only; string values stay untouched, and a key
// without a short form keeps its name.
ordered_json shorten(const ordered_json& value) {
    if (value.is_object()) {
        ordered_json out = ordered_json::object();
        for (const auto& [key, child] : value.items()) {
            std::string name = key;
            for (const auto& [shortKey, fullKey] : kShortKeys) {
                if (key == fullKey) name = shortKey;
            }
            out[name] = shorten(child);
        }
        return out;
    }
    if (value.is_array()) {
        ordered_json out = ordered_json::array();
        for (const auto& child : value) out.push_back(shorten(child));
        return out;
    }
    return value;
}

// Replaces plain text without regard to JSON structure, one table entry after another. The search
// resumes behind the inserted name, so a replacement is not scanned again for the same short form.
// {"e1":3} becomes {"num_note":3}.
std::string expand(std::string text) {
    for (const auto& [shortKey, fullKey] : kShortKeys) {
        const std::string from = shortKey, to = fullKey;
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// The lane is stored beside the note because a doubled note yields two tiles that share the note
// but not the lane. The pointer leads into the composition's notes, which must not be moved while
// a chart is built.
struct Tile {
    const SungNote* note;
    int lane;
    double length;  // seconds; 0 for a short tile
};
}  // namespace

ChartBuilder::ChartBuilder(const SongDescription& song, const Composition& composition)
    : song_(song), composition_(composition) {}

// Normal carries no suffix: "song" gives "song-easy", "song" and "song-hard".
std::string ChartBuilder::fileName(const std::string& baseName, Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return baseName + "-easy";
        case Difficulty::Hard: return baseName + "-hard";
        case Difficulty::Normal: break;
    }
    return baseName;
}

ordered_json ChartBuilder::build(Difficulty difficulty) const {
    const double beat = 60.0 / composition_.bpm;
    // Tile height per second of length. With no offset a hold of 0.5 s is 4.0 high.
    const double baseSpeed = 8.0 + song_.speedOffset;
    const auto& notes = composition_.notes;
    const std::size_t n = notes.size();
    auto startOf = [&](std::size_t i) { return seconds(notes[i].startFrame); };
    // The held flag alone is not enough: a flagged note that sounds for less than kHoldSeconds
    // becomes a short tile.
    auto isHold = [&](std::size_t i) {
        return notes[i].held && seconds(notes[i].endFrame) - startOf(i) >= kHoldSeconds;
    };
    auto endOf = [&](std::size_t i) { return isHold(i) ? seconds(notes[i].endFrame) : startOf(i); };

    // Which notes become tiles. Held notes and the first note of each phrase are kept at every
    // level; the other notes fill in where they leave room: at easy only notes on a beat, at
    // least a beat and 0.7 s apart, at normal notes on eighths a little over a fifth of a
    // second apart.
    std::vector<bool> keep(n, difficulty == Difficulty::Hard);
    if (difficulty != Difficulty::Hard) {
        const bool easy = difficulty == Difficulty::Easy;
        // The small allowance lets notes exactly one beat apart pass despite floating-point error.
        // At 60 bpm the easy spacing is just under 1 s; at 120 bpm a beat is only 0.5 s, so 0.7 s
        // decides.
        const double spacing = easy ? std::max(0.7, beat - 1e-6) : 0.22;
        const double afterHold = easy ? 0.3 : 0.12;
        const int strength = easy ? 2 : 1;
        // These fixed notes are marked before any other is judged, so the pass below can look
        // ahead to them.
        for (std::size_t i = 0; i < n; ++i) keep[i] = isHold(i) || i == 0 || notes[i].phrase != notes[i - 1].phrase;
        std::size_t previous = n;  // the last kept note before i
        // Greedy from left to right: a note is measured against the last kept note and the next
        // fixed one, as later fill-in notes are still undecided. At easy and 100 bpm, with beats
        // at 0, 0.6 and 1.2 s and the first fixed, 0.6 is dropped and 1.2 stays if no fixed note
        // starts before 1.9.
        for (std::size_t i = 0; i < n; ++i) {
            if (!keep[i]) {
                std::size_t next = i + 1;
                while (next < n && !keep[next]) ++next;
                // The second test matters only after a hold, since a short tile ends where it
                // starts. At easy with a spacing of 0.7 s, a hold from 1.0 to 1.6 s rejects a note
                // at 1.8, which is only 0.2 s after its end, and admits one at 2.0.
                const bool fitsBefore = previous == n || (startOf(i) - startOf(previous) >= spacing &&
                                                          startOf(i) - endOf(previous) >= afterHold);
                const bool fitsAfter = next == n || startOf(next) - startOf(i) >= spacing;
                keep[i] = notes[i].strength >= strength && fitsBefore && fitsAfter;
            }
            if (keep[i]) previous = i;
        }
    }
    // Rows of tiles in time order; a row holds one tile, or two for a doubled note.
    std::vector<std::vector<Tile>> rows;
    // Limits doubling to one note per bar; -1 matches no bar, so the first candidate passes.
    int lastDoubledBar = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        const SungNote& note = notes[i];
        const bool hold = isHold(i);
        std::vector<Tile> row{{&note, note.lane, hold ? endOf(i) - startOf(i) : 0.0}};
        const int bar = note.step / 16;
        if (difficulty == Difficulty::Hard && note.accent && !hold && bar != lastDoubledBar &&
            composition_.sections[static_cast<std::size_t>(note.section)].kind == SectionKind::Chorus) {
            // Two lanes further on, wrapped, is never the note's own lane: 1 gives 3 and 3 gives
            // 1.
            row.push_back({&note, (note.lane + 2) % 4, 0.0});
            lastDoubledBar = bar;
        }
        rows.push_back(std::move(row));
    }

    // Segments follow the sung sections; the intro joins the first, breaks and the outro the one
    // before them, so the segments cover the whole track without a gap.
    struct Span {
        std::string name;
        std::size_t startFrame, endFrame;
        int section;
        double speed;
    };
    std::vector<Span> spans;
    // With an intro of 2 bars, a verse of 8, a chorus of 8, a break of 2 and another verse, the
    // spans start at bars 0, 10 and 20.
    for (std::size_t s = 0; s < composition_.sections.size(); ++s) {
        const auto& section = composition_.sections[s];
        const std::size_t start = composition_.stepFrame(section.startBar * 16);
        const std::size_t end = composition_.stepFrame((section.startBar + section.bars) * 16);
        if (section.sung) {
            spans.push_back({section.name, spans.empty() ? 0 : start, end, static_cast<int>(s),
                             section.kind == SectionKind::Chorus ? 1.1 : 1.0});
        } else if (!spans.empty()) {
            spans.back().endFrame = end;
        }
    }
    if (spans.empty()) throw std::runtime_error(song_.id + ": no sung section");
    // The track runs on after its last bar while the sound dies away, so the last segment is
    // stretched to the real end.
    spans.back().endFrame = composition_.totalFrames;

    ordered_json chart = ordered_json::object();
    chart["songName"] = song_.songName;
    chart["singer"] = song_.singer;
    chart["bpm"] = composition_.bpm;
    chart["speed_offset"] = rounded(static_cast<double>(song_.speedOffset));
    int tileCount = 0;
    double longest = 0.0;
    for (const auto& row : rows) {
        tileCount += static_cast<int>(row.size());
        for (const auto& tile : row) longest = std::max(longest, tile.length);
    }
    // Counts tiles, not rows: 100 notes with 5 doubled give 105, and star limits of 315, 630 and
    // 1050.
    chart["num_note"] = tileCount;
    chart["min_length"] = 0;
    // Milliseconds here, although each tile gives its length in seconds: 0.75 s is written as 750.
    chart["max_length"] = static_cast<int>(std::lround(longest * 1000.0));
    chart["score_star_1"] = tileCount * 3;
    chart["score_star_2"] = tileCount * 6;
    chart["score_star_3"] = tileCount * 10;

    ordered_json track = ordered_json::array();
    // The cursor and the tile number run on across segments, so each row is written once and
    // numbering does not restart.
    std::size_t nextRow = 0;
    int num = 0;
    for (const auto& span : spans) {
        ordered_json segment = ordered_json::object();
        segment["start_time"] = milliseconds(span.startFrame);
        segment["end_time"] = milliseconds(span.endFrame);
        segment["speed"] = span.speed;
        segment["offset_time"] = 0;
        segment["segment_name"] = span.name;
        ordered_json segmentRows = ordered_json::array();
        // A row that starts exactly on a border belongs to the following segment. The first tile
        // can speak for the row because both tiles of a double share one note.
        while (nextRow < rows.size() && rows[nextRow].front().note->startFrame < span.endFrame) {
            ordered_json row = ordered_json::array();
            for (const auto& tile : rows[nextRow]) {
                const SungNote& note = *tile.note;
                const double start = rounded(seconds(note.startFrame));
                const bool player = note.side == Side::Player;
                ordered_json tileJson = ordered_json::object();
                tileJson["num"] = ++num;
                tileJson["note_id"] = tile.lane;
                // A song whose data is swapped marks the player's notes as the opponent's.
                tileJson["mustHitSection"] = player != song_.isDataSwap;
                tileJson["length"] = rounded(tile.length);
                // Short tiles get the minimum height; at a speed of 8 it applies to lengths below
                // 0.2 s.
                tileJson["size_y"] = rounded(std::max(tile.length * baseSpeed, 1.6));
                tileJson["start_time"] = start;
                ordered_json notes = ordered_json::array();
                notes.push_back({{"note_id", tile.lane},
                                 {"start_time", start},
                                 {"vol", rounded(static_cast<double>(note.velocity))},
                                 {"length", rounded(tile.length)},
                                 {"sub_size_y", 0.0}});
                // A hold carries a note on every beat it passes, each counted when the held
                // tile has travelled that far.
                for (double t = beat; t < tile.length - 0.05; t += beat) {
                    // At 120 bpm and speed 8, a hold of 1.2 s adds notes at 0.5 and 1.0 s with 0.7
                    // and 0.2 s left, at heights 4.0 and 8.0. A beat in the last 0.05 s is left
                    // out, and a short tile adds none.
                    notes.push_back({{"note_id", tile.lane},
                                     {"start_time", rounded(start + t)},
                                     {"vol", rounded(static_cast<double>(note.velocity) * 0.8)},
                                     {"length", rounded(tile.length - t)},
                                     {"sub_size_y", rounded(t * baseSpeed)}});
                }
                tileJson["notes"] = notes;
                tileJson["extra_notes"] = ordered_json::array();
                row.push_back(tileJson);
            }
            segmentRows.push_back(row);
            ++nextRow;
        }
        if (segmentRows.empty()) throw std::runtime_error(song_.id + ": segment " + span.name + " has no tile");
        segment["notes"] = segmentRows;
        track.push_back(segment);
    }
    chart["track_1"] = track;
    return chart;
}

std::string ChartBuilder::text(Difficulty difficulty) const {
    const ordered_json chart = build(difficulty);
    const std::string full = chart.dump();
    // The game expands short forms everywhere in the text, inside names too: a name holding
    // one would be changed on the way in.
    for (const auto& [shortKey, fullKey] : kShortKeys) {
        // Checked for full keys too, as the expansion runs over either form: a title "Remix b1"
        // would turn into "Remix start_time".
        const std::string s = shortKey;
        for (const std::string& value : {song_.songName, song_.singer}) {
            if (value.find(s) != std::string::npos) {
                throw std::runtime_error(song_.id + ": the name \"" + value + "\" holds \"" + s +
                                         "\", which the game would expand");
            }
        }
    }
    std::string written = song_.shortKeys ? shorten(chart).dump() : full;
    // Catches whatever the name check does not cover, such as a short form inside a segment name,
    // before a file can be written.
    if (ordered_json::parse(expand(written)) != chart) {
        throw std::runtime_error(song_.id + ": the chart does not read back as written");
    }
    return written + "\n";
}

}  // namespace contentgen
