#pragma once
// Test sound made on the spot: pseudo-random tones, mp3 files encoded with LAME (with the
// gapless header a real encoder writes), WAV files, and clips built straight from samples.
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmData.h"

namespace audio_test {

// A busy, non-repeating signal: a correlation against it has one clear peak, so a shift by even
// one sample shows. Deterministic for a seed.
inline std::vector<int16_t> noiseTone(int64_t frames, int channels, uint32_t seed = 1, float amplitude = 0.5f) {
    std::vector<int16_t> out(size_t(frames * channels));
    uint32_t state = seed * 2654435761u + 1;
    float smooth[2] = {0, 0};
    for (int64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            state = state * 1664525u + 1013904223u;
            float white = float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23);
            smooth[c] = smooth[c] * 0.6f + white * 0.4f;  // keep it mostly below what mp3 cuts
            float tone = std::sin(float(i) * (0.031f + 0.007f * float(c))) * 0.4f;
            out[size_t(i * channels + c)] = int16_t(std::lround((smooth[c] * 0.6f + tone) * amplitude * 32767.0f));
        }
    }
    return out;
}

struct Mp3Options {
    int rate = 44100;
    int channels = 2;
    int kbps = 128;
    bool vbr = false;
};

// Encodes interleaved samples the way a release build of a song would be: with the LAME/Info
// frame that names the encoder delay and padding written back at the start.
inline std::string encodeMp3(const std::vector<int16_t>& samples, const Mp3Options& options) {
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, options.channels);
    lame_set_in_samplerate(gf, options.rate);
    lame_set_out_samplerate(gf, options.rate);
    lame_set_mode(gf, options.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    if (options.vbr) lame_set_VBR(gf, vbr_default);
    else lame_set_brate(gf, options.kbps);
    lame_init_params(gf);

    int frames = int(samples.size()) / options.channels;
    std::vector<unsigned char> out(size_t(frames) * 5 / 4 + 7200 + 16384);
    int written = 0;
    if (options.channels == 2) {
        written = lame_encode_buffer_interleaved(gf, const_cast<short*>(samples.data()), frames, out.data(), int(out.size()));
    } else {
        written = lame_encode_buffer(gf, samples.data(), samples.data(), frames, out.data(), int(out.size()));
    }
    written += lame_encode_flush(gf, out.data() + written, int(out.size()) - written);
    unsigned char tag[4096];
    size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= size_t(written)) std::memcpy(out.data(), tag, tagSize);
    lame_close(gf);
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(written));
}

enum class WavFormat { Pcm8, Pcm16, Float32 };

// A minimal RIFF/WAVE file of the given samples.
inline std::string encodeWav(const std::vector<int16_t>& samples, int channels, int rate, WavFormat format = WavFormat::Pcm16) {
    int bytesPerSample = format == WavFormat::Pcm8 ? 1 : format == WavFormat::Pcm16 ? 2 : 4;
    std::string data;
    for (int16_t s : samples) {
        if (format == WavFormat::Pcm8) data.push_back(char(uint8_t((s >> 8) + 128)));
        else if (format == WavFormat::Pcm16) data.append(reinterpret_cast<const char*>(&s), 2);
        else {
            float f = float(s) / 32768.0f;
            data.append(reinterpret_cast<const char*>(&f), 4);
        }
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string fmt = u16(format == WavFormat::Float32 ? 3 : 1) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                      u32(uint32_t(rate * channels * bytesPerSample)) + u16(uint16_t(channels * bytesPerSample)) +
                      u16(uint16_t(bytesPerSample * 8));
    return "RIFF" + u32(uint32_t(4 + 8 + fmt.size() + 8 + data.size())) + "WAVE" + "fmt " + u32(uint32_t(fmt.size())) + fmt +
           "data" + u32(uint32_t(data.size())) + data;
}

inline std::shared_ptr<engine::AudioClip> makeClip(std::string name, std::vector<int16_t> samples, int channels, int rate) {
    auto pcm = std::make_shared<engine::PcmData>();
    pcm->samples = std::move(samples);
    pcm->channels = channels;
    pcm->frequency = rate;
    return std::make_shared<engine::AudioClip>(std::move(name), std::move(pcm));
}

// The same signal on one side only: a song's two tracks that are in step exactly when the mixed
// left and right channels are equal sample for sample.
inline std::vector<int16_t> onOneSide(const std::vector<int16_t>& mono, bool left) {
    std::vector<int16_t> out(mono.size() * 2, 0);
    for (size_t i = 0; i < mono.size(); ++i) out[2 * i + (left ? 0 : 1)] = mono[i];
    return out;
}

// The shift of `decoded` against `source` (one channel of interleaved data) with the strongest
// correlation, searched over ±maxLag frames.
inline int bestLag(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded, int channels, int maxLag,
                   int64_t from, int64_t count) {
    double best = -1e300;
    int bestShift = 0;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double sum = 0;
        for (int64_t i = from; i < from + count; ++i) {
            int64_t j = i + lag;
            if (j < 0 || j * channels >= int64_t(decoded.size())) continue;
            sum += double(source[size_t(i * channels)]) * double(decoded[size_t(j * channels)]);
        }
        if (sum > best) {
            best = sum;
            bestShift = lag;
        }
    }
    return bestShift;
}

}  // namespace audio_test
