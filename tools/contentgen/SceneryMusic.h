#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "StereoBuffer.h"

namespace contentgen {

// The two short pieces a scenery plays around a song, from its "music" description:
//   Audio/<scenery>-opening.wav  four chords of the progression, the lead climbing to the tonic,
//                                under the opening (a few seconds: the song itself follows)
//   Audio/<scenery>-ending.wav   a cadence onto a held tonic chord, under the ending or the loss
// Description keys: seed, bpm, key, mode, progression (four numerals), chords (a chord
// instrument), lead (flute, clarinet or square), drums (true for a kit under the opening).
class SceneryMusic {
public:
    explicit SceneryMusic(const nlohmann::json& description) : d_(description) {}
    void build(const std::string& scenery, const std::filesystem::path& out) const;

private:
    StereoBuffer opening() const;
    StereoBuffer ending() const;

    nlohmann::json d_;
};

}  // namespace contentgen
