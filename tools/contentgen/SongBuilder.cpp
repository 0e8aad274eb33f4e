/*
 * Makes one song's files: it composes, derives the three charts, renders the audio and encodes it,
 * all from the same Composition so that tiles and notes agree. render balances melody against
 * backing and returns them as two tracks for a vocal song or as one mix otherwise. Charts are
 * checked before rendering and written last.
 */
#include "SongBuilder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

#include "Arranger.h"
#include "ChartBuilder.h"
#include "Composer.h"
#include "LeadSynth.h"
#include "Mp3Encoder.h"
#include "OutputFile.h"
#include "VoiceSynth.h"

namespace contentgen {

namespace {
double rms(const StereoBuffer& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < b.frames(); ++i) sum += b.left[i] * b.left[i] + b.right[i] * b.right[i];
    // The floor of 1 makes an empty buffer give 0 instead of a division by zero.
    return std::sqrt(sum / std::max<std::size_t>(1, 2 * b.frames()));
}
// Loudness of a melody over the time it sounds, not over the whole song.
double activeRms(const StereoBuffer& b, const Composition& c) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto& note : c.notes) {
        // Stops at the buffer's end even if a note runs past it. Frames shared by overlapping
        // notes count once for each note.
        for (std::size_t i = note.startFrame; i < std::min(note.endFrame, b.frames()); ++i) {
            sum += b.left[i] * b.left[i] + b.right[i] * b.right[i];
            count += 2;
        }
    }
    return std::sqrt(sum / std::max<std::size_t>(1, count));
}
constexpr float kPeak = 0.89f;  // -1 dBFS
}  // namespace

SongBuilder::SongBuilder(const SongDescription& song) : song_(song) {}

SongBuilder::Tracks SongBuilder::render(const SongDescription& song, const Composition& composition) {
    Tracks tracks;
    Arranger arranger(song, composition);
    tracks.instrumental = arranger.render(!song.hasVocal && !song.loop);
    StereoBuffer melody(composition.totalFrames);
    if (song.hasVocal) {
        VoiceSynth voice(song.seed * 41 + 3);
        for (const auto& note : composition.notes) {
            voice.sing(melody, note, note.side == Side::Player ? song.playerVoice : song.opponentVoice);
        }
    } else {
        // Each side has its own synth and seed, so the notes of one do not disturb the state of
        // the other.
        LeadSynth opponent(song.opponentVoice.instrument, song.seed * 43 + 1);
        LeadSynth player(song.playerVoice.instrument, song.seed * 47 + 2);
        for (const auto& note : composition.notes) {
            const bool mine = note.side == Side::Player;
            const VoiceStyle& style = mine ? song.playerVoice : song.opponentVoice;
            (mine ? player : opponent).play(melody, note, style.vibratoHz, style.pan);
        }
    }
    // The melody sits a little above the backing, as a lead vocal does.
    const double backing = rms(tracks.instrumental);
    const double lead = activeRms(melody, composition);
    // With a backing of 0.1 and a lead of 0.05, a vocal is scaled by 3 to reach 0.15. A silent
    // melody is skipped, as there is nothing to divide by.
    if (lead > 0.0) melody.scale(static_cast<float>(backing * (song.hasVocal ? 1.5 : 1.3) / lead));
    // Both tracks play together in the game: one gain for both keeps their sum below full scale.
    float peak = 0.0f;
    for (std::size_t i = 0; i < composition.totalFrames; ++i) {
        // Measures the sum, since two tracks that are each below full scale can exceed it
        // together. A peak of 1.78 gives a gain of 0.5 for both, which keeps their balance.
        peak = std::max(peak, std::fabs(tracks.instrumental.left[i] + melody.left[i]));
        peak = std::max(peak, std::fabs(tracks.instrumental.right[i] + melody.right[i]));
    }
    const float gain = peak > 0.0f ? kPeak / peak : 1.0f;
    tracks.instrumental.scale(gain);
    melody.scale(gain);
    if (song.hasVocal) {
        tracks.voices = std::move(melody);
    } else {
        // Without a vocal the melody is part of the single track, and `voices` stays as it was
        // constructed.
        tracks.instrumental.mixIn(melody, 1.0f);
    }
    return tracks;
}

void SongBuilder::build(const std::filesystem::path& outDir) {
    Composer composer(song_);
    const Composition composition = composer.compose();

    ChartBuilder charts(song_, composition);
    std::size_t tiles[3] = {0, 0, 0};
    const Difficulty difficulties[3] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};
    std::string texts[3];
    for (int d = 0; d < 3; ++d) {
        texts[d] = charts.text(difficulties[d]);
        tiles[d] = charts.build(difficulties[d])["num_note"].get<std::size_t>();
    }
    // Equal counts fail too. Throwing here comes before the costly render and before this function
    // writes a file.
    if (!(tiles[0] < tiles[1] && tiles[1] < tiles[2])) {
        throw std::runtime_error(song_.id + ": the charts must grow from easy to hard, they have " +
                                 std::to_string(tiles[0]) + ", " + std::to_string(tiles[1]) + " and " +
                                 std::to_string(tiles[2]) + " tiles");
    }

    Tracks tracks = render(song_, composition);
    const std::filesystem::path music = outDir / "StreamingAssets" / "MusicData";
    const std::string base = song_.baseName();
    if (song_.hasVocal) {
        std::exception_ptr failure;
        // The two encodings run side by side. An exception that left the thread's function would
        // end the program, so it is kept in `failure` and rethrown after the join, which also
        // makes reading it here free of a race.
        std::thread voices([&] {
            try {
                Mp3Encoder::write(music / (base + "_Voices.mp3"), tracks.voices, 128);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        try {
            Mp3Encoder::write(music / (base + "_Inst.mp3"), tracks.instrumental, 160);
        } catch (...) {
            // A std::thread destroyed while still joinable calls std::terminate, so it is joined
            // before the exception goes on. This error then wins over one from the voices.
            voices.join();
            throw;
        }
        voices.join();
        if (failure) std::rethrow_exception(failure);
    } else {
        Mp3Encoder::write(music / (base + ".mp3"), tracks.instrumental, 160);
    }
    for (int d = 0; d < 3; ++d) {
        // Reached only once the audio has been written, so a failed encoding leaves the level
        // files untouched.
        OutputFile::write(outDir / "Level" / (ChartBuilder::fileName(base, difficulties[d]) + ".json"), texts[d]);
    }
}

}  // namespace contentgen
