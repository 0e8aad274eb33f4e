#include "game/play/ChartData.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/online/ImageDownloader.h"

namespace game {
namespace {

using nlohmann::json;

// Chart files may spell their keys short. Only whole keys are expanded: a value that happens
// to hold "a1" (a song name) or "e1" (an exponent, 2e1) is read exactly as written.
std::string_view expandKey(std::string_view key) {
    if (key.size() != 2 || key[1] != '1') return key;
    switch (key[0]) {
        case 'a': return "singer";
        case 'b': return "start_time";
        case 'c': return "min_length";
        case 'd': return "max_length";
        case 'e': return "num_note";
        case 'f': return "mustHitSection";
        case 'g': return "track_1";
        case 'h': return "note_id";
        case 'i': return "sub_size_y";
        case 'k': return "size_y";
        case 'l': return "extra_notes";
        case 'n': return "length";
        case 'o': return "notes";
        case 'p': return "num";
        default: return key;
    }
}

// Builds the document as the JSON reader would, with the keys expanded on the way in. When the
// text breaks off, what was built stays, less the value that was still open at the top: the
// unfinished segment of "track_1", or an unfinished top-level value.
class ExpandingDocumentBuilder {
public:
    explicit ExpandingDocumentBuilder(json& root) : root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return putNumber(value); }
    bool number_unsigned(json::number_unsigned_t value) { return putNumber(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return putNumber(value); }
    bool string(json::string_t& value) { return put(std::move(value)); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        lastTopNumber_ = nullptr;
        if (!roomForOneMore()) return false;
        open_.push_back(place(json::value_t::object));
        return true;
    }
    bool key(json::string_t& key) {
        lastTopNumber_ = nullptr;
        std::string_view expanded = expandKey(key);
        json& object = *open_.back();
        pendingValue_ = expanded == key ? &object[std::move(key)] : &object[std::string(expanded)];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        lastTopNumber_ = nullptr;
        if (!roomForOneMore()) return false;
        open_.push_back(place(json::value_t::array));
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        errorPosition_ = position;
        error_ = error.what();
        return false;
    }

    const std::string& error() const { return error_; }
    // Counted in characters read, one past the last when the text ran out.
    std::size_t errorPosition() const { return errorPosition_; }

    // `textEndsInNumber`: the text stops on a digit, so a number read last may be cut short
    // ("num_note": 12 of 125); strings and literals the reader refuses unfinished already.
    void dropUnfinished(bool textEndsInNumber) {
        if (textEndsInNumber && lastTopNumber_ && open_.size() == 1 && root_.is_object()) {
            eraseTopValue(lastTopNumber_);
            return;
        }
        if (open_.size() < 2 || !root_.is_object()) return;
        json* topValue = open_[1];
        auto track = root_.find("track_1");
        if (track != root_.end() && &*track == topValue) {
            if (open_.size() >= 3 && topValue->is_array() && !topValue->empty()) topValue->erase(topValue->size() - 1);
            return;
        }
        eraseTopValue(topValue);
    }

private:
    void eraseTopValue(const json* value) {
        for (auto it = root_.begin(); it != root_.end(); ++it) {
            if (&*it == value) {
                root_.erase(it);
                return;
            }
        }
    }

    // A chart is eight levels deep. A damaged one nested far deeper is cut there like a text
    // that breaks off: every later copy of its values would otherwise recurse out of stack.
    static constexpr size_t kMaxDepth = 100;
    bool roomForOneMore() {
        if (open_.size() < kMaxDepth) return true;
        error_ = "values nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }

    template <class V>
    bool put(V&& value) {
        place(std::forward<V>(value));
        lastTopNumber_ = nullptr;
        return true;
    }
    template <class V>
    bool putNumber(V value) {
        json* placed = place(value);
        lastTopNumber_ = open_.size() == 1 ? placed : nullptr;
        return true;
    }
    template <class V>
    json* place(V&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(json(std::forward<V>(value)));
            return &parent.back();
        }
        *pendingValue_ = json(std::forward<V>(value));
        return pendingValue_;
    }

    json& root_;
    std::vector<json*> open_;
    json* pendingValue_ = nullptr;
    json* lastTopNumber_ = nullptr;  // the top-level number read last, while nothing followed it
    std::string error_;
    std::size_t errorPosition_ = 0;
};

// A value of the wrong kind where the chart needs a number, a flag, a text, a list or a table.
struct ChartFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where in the chart a value was read, spelled out only when something is wrong.
struct Place {
    int segment = -1, row = -1, tile = -1, note = -1;
    const char* noteList = nullptr;

    std::string describe(const char* key) const {
        std::string out;
        if (segment >= 0) out += "track_1[" + std::to_string(segment) + "]";
        if (row >= 0) out += ".notes[" + std::to_string(row) + "]";
        if (tile >= 0) out += "[" + std::to_string(tile) + "]";
        if (note >= 0) out += std::string(".") + noteList + "[" + std::to_string(note) + "]";
        if (key) out += std::string(out.empty() ? "" : ".") + "\"" + key + "\"";
        return out.empty() ? "the chart" : out;
    }
};

const json* find(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

int32_t clampToInt(double value) {
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(value);  // truncates toward zero
}

// Integers are the number truncated toward zero (12.9 reads 12, -0.5 reads 0); a number beyond
// 32 bits stops at the nearest end of the range.
int32_t readInt(const json& object, const char* key, const Place& place) {
    const json* value = find(object, key);
    if (!value) return 0;
    if (value->is_number_unsigned()) {
        auto v = value->get<json::number_unsigned_t>();
        return v > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max() : int32_t(v);
    }
    if (value->is_number_integer()) {
        auto v = value->get<json::number_integer_t>();
        if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return int32_t(v);
    }
    if (value->is_number_float()) return clampToInt(value->get<double>());
    throw ChartFormatError(place.describe(key) + " is not a number");
}

float readFloat(const json& object, const char* key, const Place& place) {
    const json* value = find(object, key);
    if (!value) return 0;
    if (!value->is_number()) throw ChartFormatError(place.describe(key) + " is not a number");
    double v = value->get<double>();
    if (v > double(FLT_MAX)) return FLT_MAX;
    if (v < -double(FLT_MAX)) return -FLT_MAX;
    return float(v);
}

bool readBool(const json& object, const char* key, const Place& place) {
    const json* value = find(object, key);
    if (!value) return false;
    if (!value->is_boolean()) throw ChartFormatError(place.describe(key) + " is not true or false");
    return value->get<bool>();
}

std::string readString(const json& object, const char* key, const Place& place) {
    const json* value = find(object, key);
    if (!value) return {};
    if (!value->is_string()) throw ChartFormatError(place.describe(key) + " is not a text");
    return value->get<std::string>();
}

// A list that is missing reads as empty; one that is there must be a list.
const json* readList(const json& object, const char* key, const Place& place) {
    const json* value = find(object, key);
    if (value && !value->is_array()) throw ChartFormatError(place.describe(key) + " is not a list");
    return value;
}

void requireObject(const json& value, const Place& place) {
    if (!value.is_object()) throw ChartFormatError(place.describe(nullptr) + " is not a table");
}

std::vector<ChartNote> readNotes(const json& tile, const char* key, bool withOffset, Place place) {
    std::vector<ChartNote> notes;
    const json* list = readList(tile, key, place);
    if (!list) return notes;
    notes.reserve(list->size());
    place.noteList = key;
    place.note = 0;
    for (const json& note : *list) {
        requireObject(note, place);
        // An offset written on a plain note is not part of it.
        int32_t offset = withOffset ? readInt(note, "offset_time", place) : 0;
        notes.emplace_back(readInt(note, "note_id", place), readFloat(note, "vol", place),
                           readFloat(note, "start_time", place), readFloat(note, "length", place), offset,
                           readFloat(note, "sub_size_y", place));
        ++place.note;
    }
    return notes;
}

bool isValidId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id.find("..") != std::string_view::npos) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Outside text goes into a log line without its control characters.
std::string printable(std::string_view text) {
    std::string out(text.substr(0, 128));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

}  // namespace

ChartData::ChartData(std::string_view songId_, std::string_view chartName) {
    if (!isValidId(chartName) || !isValidId(songId_)) {
        engine::Log::Error("Chart '" + printable(chartName) + "' of song '" + printable(songId_) +
                           "' refused: ids are letters, digits, '-', '_' and '.'");
        return;
    }
    read(songId_, chartName);
}

void ChartData::read(std::string_view songId_, std::string_view chartName) {
    const std::string name(chartName);
    // The name comes from the song list and the chart from a file that may be a download: both
    // reach the log escaped and cut.
    const std::string shownName = engine::logText(name);
    engine::Log::Info("Load file name " + shownName);

    std::string copyText;
    std::shared_ptr<engine::TextAsset> builtIn;
    const std::string* text = nullptr;
    const std::string copyName = "/" + name + ".json";
    if (ImageDownloader::isFileExist(copyName)) {
        copyText = ImageDownloader::loadText(copyName);
        text = &copyText;
    } else {
        builtIn = engine::Resources::TryLoad<engine::TextAsset>("Level/" + name);
        if (!builtIn) {
            engine::Log::Error("Chart '" + shownName + "': no file " + shownName + ".json in the data folder and no resource Level/" +
                               shownName);
            return;
        }
        text = &builtIn->text;
    }

    json root;
    try {
        ExpandingDocumentBuilder builder(root);
        if (!json::sax_parse(*text, &builder)) {
            engine::Log::Error("Chart '" + shownName + "': " + engine::logText(builder.error(), 300));
            // A number that runs into the end of the text may have been cut; one the reader saw
            // end before the break is whole.
            const bool cutAtANumber = builder.errorPosition() > text->size() && !text->empty() &&
                                      std::isdigit(static_cast<unsigned char>(text->back()));
            builder.dropUnfinished(cutAtANumber);
            // What was read before the break still counts.
        }
        if (!root.is_object()) {
            if (!root.is_null()) engine::Log::Error("Chart '" + shownName + "': the chart is not a JSON object");
            return;
        }
        readFields(root, songId_);
        readSegments(root);
    } catch (const std::exception& e) {
        engine::Log::Error("Chart '" + shownName + "': " + engine::logText(e.what(), 300));
    }
}

void ChartData::readFields(const json& root, std::string_view songId_) {
    const Place top;
    minLength = readInt(root, "min_length", top);
    maxLength = readInt(root, "max_length", top);
    songId = songId_;
    songName = readString(root, "songName", top);
    singer = readString(root, "singer", top);
    numNote = readInt(root, "num_note", top);
    bpm = readInt(root, "bpm", top);
    speedOffset = readFloat(root, "speed_offset", top);
    if (!find(root, "score_star_1")) {
        scoreStar1 = GameConstants::DefaultScoreStar1;
        scoreStar2 = GameConstants::DefaultScoreStar2;
        scoreStar3 = GameConstants::DefaultScoreStar3;
    } else {
        scoreStar1 = readInt(root, "score_star_1", top);
        scoreStar2 = readInt(root, "score_star_2", top);
        scoreStar3 = readInt(root, "score_star_3", top);
    }
    noteCountAtFraction1 = clampToInt(std::floor(GameConstants::NoteFraction1 * float(numNote)));
    noteCountAtFraction2 = clampToInt(std::floor(GameConstants::NoteFraction2 * float(numNote)));
    noteCountAtFraction3 = clampToInt(std::floor(GameConstants::NoteFraction3 * float(numNote)));
}

void ChartData::readSegments(const json& root) {
    segments.clear();
    Place place;
    const json* track = readList(root, "track_1", place);
    if (!track) return;
    segments.reserve(track->size());
    place.segment = 0;
    for (const json& segmentValue : *track) {
        requireObject(segmentValue, place);
        Segment segment;
        segment.start_time = readInt(segmentValue, "start_time", place);
        segment.end_time = readInt(segmentValue, "end_time", place);
        segment.speed = readFloat(segmentValue, "speed", place);
        segment.offset_time = readInt(segmentValue, "offset_time", place);
        if (auto it = segmentValue.find("segment_name"); it != segmentValue.end()) segment.segment_name = *it;
        if (const json* rows = readList(segmentValue, "notes", place)) {
            segment.notes.reserve(rows->size());
            place.row = 0;
            for (const json& rowValue : *rows) {
                if (!rowValue.is_array()) throw ChartFormatError(place.describe(nullptr) + " is not a list");
                Row row;
                row.reserve(rowValue.size());
                place.tile = 0;
                for (const json& tileValue : rowValue) {
                    requireObject(tileValue, place);
                    Tile tile;
                    tile.notes = readNotes(tileValue, "notes", false, place);
                    tile.extra_notes = readNotes(tileValue, "extra_notes", true, place);
                    tile.num = readInt(tileValue, "num", place);
                    tile.note_id = readInt(tileValue, "note_id", place);
                    tile.mustHitSection = readBool(tileValue, "mustHitSection", place);
                    tile.length = readFloat(tileValue, "length", place);
                    tile.size_y = readFloat(tileValue, "size_y", place);
                    tile.start_time = readFloat(tileValue, "start_time", place);
                    tile.speed = segment.speed;
                    row.push_back(std::move(tile));
                    ++place.tile;
                }
                place.tile = -1;
                segment.notes.push_back(std::move(row));
                ++place.row;
            }
            place.row = -1;
        }
        segments.push_back(std::move(segment));
        ++place.segment;
    }
}

std::string ChartData::ChartName(std::string_view fileId, Difficulty difficulty) {
    std::string name(fileId);
    switch (difficulty) {
        case Difficulty::easy: return name + "-easy";
        case Difficulty::normal: return name;
        case Difficulty::hard: return name + "-hard";
    }
    // A difficulty outside the three is named by its number.
    return name + "-" + std::to_string(int32_t(difficulty));
}

}  // namespace game
