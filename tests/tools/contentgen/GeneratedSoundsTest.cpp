/*
 * Inspects the generated sound files directly, without the engine: short clips through the small
 * WAV reader here, the menu music through decodeMp3. The clip tests measure length, peak level and
 * the last sample, while the menu test looks at the seam between the end and the start. Names and
 * length limits of the effects come from kClips, and those of the scenery pieces from stages.json
 * in the source tree, so a piece named there but not generated is a failure. The fixture skips
 * everything when the Audio folder is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "GeneratedContent.h"
#include "TrackAnalysis.h"

namespace contentgen::testing {
namespace {

// Samples of all channels are interleaved, so the number of frames is samples.size() divided by
// channels. Values run from -1 to just under 1.
struct WavClip {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

// Walks the RIFF chunks and picks out the format and the samples. It gives nullopt for a file that
// can't be opened, is too short or has the wrong signature; a file without a format chunk still
// gives a clip, with zeros in those fields, so callers must check them.
std::optional<WavClip> readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WAV numbers are little-endian: the bytes 44 AC (hex) read as 0xAC44, which is 44100. The
    // casts to unsigned char stop bytes above 7F from being sign-extended into the result.
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::size_t>(u16(at)) | static_cast<std::size_t>(u16(at + 2)) << 16;
    };
    // 44 bytes are the headers of a plain PCM file: 12 for RIFF, 24 for the format chunk and 8 for
    // the data chunk.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    WavClip clip;
    // Each chunk starts with a four-byte name and a four-byte size, so its content begins at at +
    // 8.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = u32(at + 4);
        if (b.compare(at, 4, "fmt ") == 0) {
            clip.format = u16(at + 8);
            clip.channels = u16(at + 10);
            clip.rate = static_cast<int>(u32(at + 12));
            clip.bits = u16(at + 22);
        } else if (b.compare(at, 4, "data") == 0) {
            // Stops at the end of the file if the declared size runs past it. Samples are read as
            // 16-bit whatever the format chunk says, which is why the tests check bits themselves.
            for (std::size_t i = at + 8; i + 1 < std::min(b.size(), at + 8 + size); i += 2) {
                clip.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(i))) / 32768.0f);
            }
        }
        // RIFF pads chunks to an even length without counting the padding: a size of 5 moves on by
        // 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return clip;
}

struct ClipCase {
    const char* name;
    double shortest;  // seconds
    double longest;
};

// Every clip the game plays by name, with the length it may have: a count-in step must be over
// before the next one half a second later.
const ClipCase kClips[] = {
    {"confirmMenu", 0.2, 1.5}, {"clickText", 0.01, 0.2}, {"pixelText", 0.02, 0.3},    {"gameOverEnd", 0.5, 4.0},
    {"intro1", 0.1, 0.5},      {"intro2", 0.1, 0.5},     {"intro3", 0.1, 0.5},        {"intro4", 0.1, 0.5},
    {"intro5", 0.1, 0.5},      {"missnote1", 0.05, 0.6}, {"missnote2", 0.05, 0.6},    {"missnote3", 0.05, 0.6},
    {"se_bt", 0.02, 0.4},      {"se_bt_ok", 0.05, 0.5},  {"se_bt_cancel", 0.05, 0.5},
    // The stages' own: a crowd, a chime, a popper and a spark.
    {"stage-cheer", 0.5, 2.0}, {"stage-chime", 0.5, 2.0}, {"stage-pop", 0.2, 1.0},    {"stage-zap", 0.1, 0.8},
};

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(generatedDir() / "Audio")) GTEST_SKIP() << "this build made no content";
    }
    std::filesystem::path audio(const std::string& file) const { return generatedDir() / "Audio" / file; }
};

TEST_F(GeneratedSounds, EveryEffectIsAnAudibleSixteenBitWavOfAFittingLength) {
    for (const auto& clip : kClips) {
        SCOPED_TRACE(clip.name);
        EXPECT_FALSE(std::filesystem::exists(audio(std::string(clip.name) + ".mp3"))) << "one file per name";
        const auto wav = readWav(audio(std::string(clip.name) + ".wav"));
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->rate, 44100);
        // Fatal because the length is divided by it: 44100 stored values in two channels are 22050
        // frames, or 0.5 s.
        ASSERT_GE(wav->channels, 1);
        const double seconds = static_cast<double>(wav->samples.size()) / wav->channels / wav->rate;
        EXPECT_GE(seconds, clip.shortest);
        EXPECT_LE(seconds, clip.longest);
        float peak = 0.0f;
        for (float s : wav->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << "loud enough to be heard at a tenth of full volume";
        EXPECT_LT(std::fabs(wav->samples.back()), 0.01f) << "ends without a click";
    }
}

TEST_F(GeneratedSounds, TheMenuMusicIsALoopThatJoinsWithoutAJump) {
    EXPECT_FALSE(std::filesystem::exists(audio("zandoMenu.wav")));
    std::string error;
    const auto music = decodeMp3(audio("zandoMenu.mp3"), error);
    ASSERT_TRUE(music.has_value()) << error;
    const double seconds = static_cast<double>(music->frames) / music->rate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 120.0);
    // Played again from the start, the step from the last sample to the first is no larger
    // than the steps the music makes anyway.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < music->mono.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music->mono[i] - music->mono[i - 1]));
    // The limit is half the largest step inside the music: if that is 0.2, the seam may jump by
    // 0.1 at most.
    EXPECT_LE(std::fabs(music->mono.front() - music->mono.back()), largestStep * 0.5f);
    double tail = 0.0;
    // 4410 samples are a tenth of a second at 44100 Hz. The mean of their absolute values is
    // tested, so the sum has to exceed 22.05.
    for (std::size_t i = music->mono.size() - 4410; i < music->mono.size(); ++i) tail += std::fabs(music->mono[i]);
    EXPECT_GT(tail / 4410.0, 0.005) << "the last tenth of a second still sounds: the loop does not fade out";
}

// Each scenery's opening and ending pieces, as its stages name them: short music, heard, ending
// quietly, and each scenery's its own.
TEST_F(GeneratedSounds, EverySceneryHasItsOwnShortOpeningAndEndingMusic) {
    std::ifstream in(std::filesystem::path(IVORAK_CONTENT_SOURCE_DIR) / "art" / "stages.json");
    ASSERT_TRUE(in);
    const auto stages = nlohmann::json::parse(in);
    std::vector<std::vector<float>> heard;
    for (const auto& [scenery, description] : stages.at("sceneries").items()) {
        for (const char* piece : {"opening", "ending"}) {
            const std::string name = scenery + "-" + piece;
            SCOPED_TRACE(name);
            // For a scenery called "park", the field openingMusic must be "Audio/park-opening",
            // and the file park-opening.wav must exist.
            EXPECT_EQ(description.value(std::string(piece) + "Music", ""), "Audio/" + name);
            const auto wav = readWav(audio(name + ".wav"));
            ASSERT_TRUE(wav.has_value());
            EXPECT_EQ(wav->bits, 16);
            // With one channel, the sample count is also the frame count, so the length below
            // needs no division by channels.
            ASSERT_EQ(wav->channels, 1);
            const double seconds = static_cast<double>(wav->samples.size()) / wav->rate;
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 8.0);
            float peak = 0.0f;
            for (float s : wav->samples) peak = std::max(peak, std::fabs(s));
            EXPECT_GT(peak, 0.5f);
            EXPECT_LT(std::fabs(wav->samples.back()), 0.01f) << "ends without a click";
            // Compares whole sample vectors with each earlier piece, so only an exact copy is
            // caught, including an ending that equals its own opening.
            for (const auto& other : heard) EXPECT_NE(other, wav->samples) << "the same music as another piece";
            heard.push_back(wav->samples);
        }
    }
    // With two pieces per scenery, this requires at least nine sceneries; an empty list would
    // otherwise pass without checking anything.
    EXPECT_GE(heard.size(), 18u);
}

}  // namespace
}  // namespace contentgen::testing
