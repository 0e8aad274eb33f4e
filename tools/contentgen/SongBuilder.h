#pragma once
#include <filesystem>

#include "Composition.h"
#include "SongDescription.h"
#include "StereoBuffer.h"

namespace contentgen {

// Makes everything of one song: composes it, plays the backing and the melody (sung on a vocal
// track, or by an instrument in the single track of a song without vocals), writes the tracks
// to StreamingAssets/MusicData/ and the three charts to Level/.
class SongBuilder {
public:
    explicit SongBuilder(const SongDescription& song);
    void build(const std::filesystem::path& outDir);

    // The rendered tracks, for music made the same way outside the song list (menu music).
    struct Tracks {
        StereoBuffer instrumental;
        StereoBuffer voices;  // empty for a single track
    };
    static Tracks render(const SongDescription& song, const Composition& composition);

private:
    const SongDescription& song_;
};

}  // namespace contentgen
