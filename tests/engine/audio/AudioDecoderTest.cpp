#include "engine/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "AudioTestSignals.h"
#include "LogCapture.h"

using namespace engine;
using namespace audio_test;

namespace {

std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

struct Mp3Case {
    const char* label;
    Mp3Options options;
    int64_t frames;  // deliberately not whole mp3 frames (1152 samples)
};

class LameMp3 : public testing::TestWithParam<Mp3Case> {};

}  // namespace

// The encoder puts ~1100 samples of its own delay in front and pads the end to whole frames;
// decoded gaplessly the clip is exactly what was encoded, starting at once.
TEST_P(LameMp3, DecodesToTheExactSampleCountWithNoLeadingSilence) {
    const Mp3Case& c = GetParam();
    auto source = noiseTone(c.frames, c.options.channels, 7);
    std::string file = encodeMp3(source, c.options);

    DecodedAudio decoded = AudioDecoder::decode(bytesOf(file), c.label);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.warning, "");  // a whole file is not reported short
    EXPECT_EQ(decoded.pcm->channels, c.options.channels);
    EXPECT_EQ(decoded.pcm->frequency, c.options.rate);
    EXPECT_EQ(decoded.pcm->frames(), c.frames);
    EXPECT_EQ(bestLag(source, decoded.pcm->samples, c.options.channels, 1200, 2000, 6000), 0);

    // The very first samples carry the sound, not silence.
    double energy = 0;
    for (int i = 0; i < 256 * c.options.channels; ++i) energy += std::abs(double(decoded.pcm->samples[size_t(i)]));
    EXPECT_GT(energy / (256 * c.options.channels), 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LameMp3,
                         testing::Values(Mp3Case{"stereo_44k", {44100, 2, 128, false}, 44100 * 2 + 37},
                                         Mp3Case{"mono_44k", {44100, 1, 96, false}, 30011},
                                         Mp3Case{"stereo_48k_vbr", {48000, 2, 0, true}, 48000 + 555},
                                         Mp3Case{"mono_22k", {22050, 1, 64, false}, 22050 + 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// A download cut off midway, or frames spoilt in the middle, decodes to less than the info frame
// promises: what decoded plays (not silence), and one warning names the file.
TEST(AudioDecoder, AnMp3ThatDecodesShortOfItsHeaderPlaysWhatDecodedWithAWarning) {
    const Mp3Options options{44100, 2, 128, false};
    auto source = noiseTone(44100 * 3, 2, 11);
    const std::string whole = encodeMp3(source, options);
    struct Case {
        const char* label;
        std::string file;
        double mostSeconds;
        const char* says;  // a piece of the warning
    };
    // Frames whose header is spoilt: the decoder skips each to the next good one.
    std::string spoilt = whole;
    int spoiltFrames = 0;
    for (size_t at = whole.size() / 5; at + 1 < whole.size() * 4 / 5 && spoiltFrames < 30; ++at) {
        if (uint8_t(spoilt[at]) == 0xFF && uint8_t(spoilt[at + 1]) == 0xFB) {
            spoilt[at] = '\0';
            ++spoiltFrames;
            at += 800;  // every other frame
        }
    }
    ASSERT_EQ(spoiltFrames, 30);
    // A long one is more than the decoder looks through for the next frame: it stops there.
    std::string stopped = whole;
    std::fill(stopped.begin() + std::ptrdiff_t(whole.size() * 3 / 10), stopped.begin() + std::ptrdiff_t(whole.size() * 6 / 10), '\0');
    const Case cases[] = {
        {"truncated.mp3", whole.substr(0, whole.size() * 2 / 5), 1.5, "decoded to 1.1"},
        {"truncated-at-a-byte.mp3", whole.substr(0, whole.size() * 2 / 5 + 123), 1.5, "decoded to 1.1"},
        {"spoilt-frames.mp3", spoilt, 2.8, " s "},
        {"zeros-midway.mp3", stopped, 1.0, "stops decoding at 0.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::LogCapture log;
        DecodedAudio decoded = AudioDecoder::decode(bytesOf(c.file), c.label);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        double seconds = double(decoded.pcm->frames()) / decoded.pcm->frequency;
        EXPECT_GT(seconds, 0.5);
        EXPECT_LT(seconds, c.mostSeconds);
        double energy = 0;
        for (int16_t sample : decoded.pcm->samples) energy += std::abs(double(sample));
        EXPECT_GT(energy / double(decoded.pcm->samples.size()), 1000.0);
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(log.contains(std::string("Audio: '") + c.label + "' ", engine::LogLevel::Warning)) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(decoded.warning.find(c.label), std::string::npos);
    }
}

TEST(AudioDecoder, WavKeepsItsSamplesInAnySampleFormat) {
    struct Case {
        WavFormat format;
        int channels;
        int tolerance;  // 8-bit keeps only the top byte
    };
    for (Case c : {Case{WavFormat::Pcm16, 1, 0}, Case{WavFormat::Pcm16, 2, 0}, Case{WavFormat::Pcm8, 2, 256},
                   Case{WavFormat::Float32, 1, 1}}) {
        SCOPED_TRACE(int(c.format) * 10 + c.channels);
        auto source = noiseTone(5000, c.channels, 3);
        DecodedAudio decoded = AudioDecoder::decode(bytesOf(encodeWav(source, c.channels, 32000, c.format)), "tone.wav");
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.pcm->frames(), 5000);
        EXPECT_EQ(decoded.pcm->channels, c.channels);
        EXPECT_EQ(decoded.pcm->frequency, 32000);
        int worst = 0;
        for (size_t i = 0; i < source.size(); ++i) worst = std::max(worst, std::abs(source[i] - decoded.pcm->samples[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(AudioDecoder, DataThatIsNotSoundIsAnErrorNeverAnEmptyClip) {
    std::string goodWav = encodeWav(noiseTone(2000, 1), 1, 44100);
    std::string goodMp3 = encodeMp3(noiseTone(20000, 2), {});
    std::mt19937 random(5);
    std::string noise(20000, '\0');
    for (char& b : noise) b = char(random());
    std::string mp3Garbage = goodMp3.substr(0, 4) + noise;  // a frame header, then nothing valid

    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is a chart, not a song\n"},
        {"random bytes", noise},
        {"WAV header cut short", goodWav.substr(0, 30)},
        {"WAV with no samples", encodeWav({}, 1, 44100)},
        {"RIFF but no WAVE chunks", "RIFF\x10\0\0\0WAVEjunkjunkjunk"},
        {"ID3 tag and no audio", std::string("ID3\x04\0\0\0\0\0\x0a", 10) + std::string(10, '\0')},
        {"mp3 header then junk", mp3Garbage},
        {"a few mp3 bytes", goodMp3.substr(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DecodedAudio decoded = AudioDecoder::decode(bytesOf(c.bytes), "bad.mp3");
        EXPECT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.pcm, nullptr);
        EXPECT_NE(decoded.error.find("bad.mp3"), std::string::npos) << decoded.error;
    }
}
